/*
 * Derives the size of one level step by subtracting neighbouring totals of the cumulative cost
 * curve.
 */
#include "progression/experience.h"

#include "framework/configs.h"
#include "util/my.h"

namespace Vornel {

float NextLevelExp(const ExperienceConfig& c, int playerLevel) {
    const float reached = My::Cost(c.expFirstLevel, c.expAddPerLevel, c.expMultyPerLevel, playerLevel);
    // Level 0 has no total before it, so its own total is already the step.
    if (playerLevel <= 0) return reached;
    return reached - My::Cost(c.expFirstLevel, c.expAddPerLevel, c.expMultyPerLevel, playerLevel - 1);
}

}  // namespace Vornel
