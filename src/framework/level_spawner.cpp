/*
 * Registers the two level numbers as fields of the system.
 */
#include "framework/level_spawner.h"

#include "engine/core/register.h"

namespace Vornel {

SG_SYSTEM(LevelSpawner, GameSystem) {
    SG_FIELD(startLevel);
    SG_FIELD(totalLevelsCount);
}

}  // namespace Vornel
