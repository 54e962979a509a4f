/*
 * Rounds a growth curve, part exponential and part linear, to tidy figures for a given level, and
 * registers the authored config's fields.
 */
#include "meta/achievement_config.h"

#include "engine/core/register.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Vornel {

float EndlessValue(float start, float multy, float add, int digits, int level) {
    // At level 0 the power is 1 and the sum is start alone.
    float raw = std::pow(1.0f + multy, static_cast<float>(level)) * start + add * static_cast<float>(level);
    char text[64];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(raw));
    int n = static_cast<int>(std::strlen(text));
    // k is the number of trailing digits to clear, held between 0 and digits. With digits 3, 12345
    // prints as 5 characters, so k is 2, step is 100 and the result 12300; 1234567 is capped at k
    // 3 and gives 1235000.
    int k = std::max(0, std::min(digits, n - digits));
    float step = std::pow(10.0f, static_cast<float>(k));
    return step * std::nearbyint(raw / step);  // the default rounding mode: halves to even
}

SG_TYPE(AchievementConfig, engine::Asset) {
    SG_FIELD(type);
    SG_FIELD(DaysCooldown);
    SG_FIELD(Name);
    SG_FIELD(description);
    SG_FIELD(rewardPrefix);
    SG_FIELD(rewardPostfix);
    SG_FIELD(valuePostfix);
    SG_FIELD(value);
    SG_FIELD(reward);
    SG_FIELD(endless);
    SG_FIELD(valuePerLevelAdd);
    SG_FIELD(valuePerLevelMulty);
    SG_FIELD(valuePerLevelStart);
    SG_FIELD(valueRoundToDigits);
    SG_FIELD(rewardPerLevelAdd);
    SG_FIELD(rewardPerLevelMulty);
    SG_FIELD(rewardPerLevelStart);
    SG_FIELD(rewardRoundToDigits);
}

}  // namespace Vornel
