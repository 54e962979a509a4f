#pragma once
// One authored achievement or daily quest: its measured quantity, its listed levels and, past them,
// an optional endless growth of threshold and reward.
#include "engine/core/object.h"
#include "framework/achievement_type.h"

#include <string>
#include <vector>

namespace Vornel {

class AchievementConfig final : public engine::Asset {
public:
    AchievementType type = AchievementType::Money;
    int DaysCooldown = 1;
    std::string Name;
    std::string description;
    std::string rewardPrefix;
    std::string rewardPostfix;
    std::string valuePostfix;  // the unit of the progress count: "120 / 300 m"
    std::vector<float> value;
    std::vector<float> reward;
    bool endless = false;
    float valuePerLevelAdd = 0;
    float valuePerLevelMulty = 0;
    float valuePerLevelStart = 0;
    int valueRoundToDigits = 3;
    float rewardPerLevelAdd = 0;
    float rewardPerLevelMulty = 0;
    float rewardPerLevelStart = 0;
    int rewardRoundToDigits = 3;
};

// ((1 + multy) ^ level × start + add × level), rounded so that only its leading `digits` digits
// (of at least 2 × digits) stay, halves to even; single precision throughout.
float EndlessValue(float start, float multy, float add, int digits, int level);

}  // namespace Vornel
