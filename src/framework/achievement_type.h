#pragma once
// The measured quantities of achievements and daily quests. The member names are part of the
// preference keys ("achievements_Money", "RunDistancelevel"), so never rename them.
#include "engine/core/enum_names.h"

#include <cstdint>

namespace Vornel {

enum class AchievementType : int32_t {
    Money = 0,
    RunDistance = 1,
};

}  // namespace Vornel

SG_ENUM_NAMES(Vornel::AchievementType, {Vornel::AchievementType::Money, "Money"},
              {Vornel::AchievementType::RunDistance, "RunDistance"});
