#include "meta/achievement_config.h"

#include "engine/core/register.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Vornel {

float EndlessValue(float start, float multy, float add, int digits, int level) {
    float raw = std::pow(1.0f + multy, static_cast<float>(level)) * start + add * static_cast<float>(level);
    char text[64];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(raw));
    int n = static_cast<int>(std::strlen(text));
    int k = std::max(0, std::min(digits, n - digits));
    float step = std::pow(10.0f, static_cast<float>(k));
    return step * std::nearbyint(raw / step);  // the default rounding mode: halves to even
}

SG_TYPE(AchievementConfig, engine::Asset) {
    t.Field("type", &AchievementConfig::type);
    t.Field("DaysCooldown", &AchievementConfig::DaysCooldown);
    t.Field("Name", &AchievementConfig::Name);
    t.Field("description", &AchievementConfig::description);
    t.Field("rewardPrefix", &AchievementConfig::rewardPrefix);
    t.Field("rewardPostfix", &AchievementConfig::rewardPostfix);
    t.Field("value", &AchievementConfig::value);
    t.Field("reward", &AchievementConfig::reward);
    t.Field("endless", &AchievementConfig::endless);
    t.Field("valuePerLevelAdd", &AchievementConfig::valuePerLevelAdd);
    t.Field("valuePerLevelMulty", &AchievementConfig::valuePerLevelMulty);
    t.Field("valuePerLevelStart", &AchievementConfig::valuePerLevelStart);
    t.Field("valueRoundToDigits", &AchievementConfig::valueRoundToDigits);
    t.Field("rewardPerLevelAdd", &AchievementConfig::rewardPerLevelAdd);
    t.Field("rewardPerLevelMulty", &AchievementConfig::rewardPerLevelMulty);
    t.Field("rewardPerLevelStart", &AchievementConfig::rewardPerLevelStart);
    t.Field("rewardRoundToDigits", &AchievementConfig::rewardRoundToDigits);
}

}  // namespace Vornel
