#pragma once
// One entry of a mission chain, authored inside MissionsSystem.
#include "framework/mission_type.h"

#include <string>
#include <vector>

namespace Vornel {

struct Mission {
    using AuthoredStruct = void;
    std::string name;  // for analytics
    std::string txt;   // shown on the panel
    float exp = 0;
    float money = 0;  // shown instead of exp when above 0
    MissionType type = MissionType::kill3skeletons;
    int goal = 0;  // the count or level of stageKills and stageLevel
    // Added to `goal` for each stage past the authored chains that reuses this one: a hero past them
    // is many levels on, and a goal left as authored was met the moment the stage began.
    int goalStep = 0;
};

// The chain of one stage after the first.
struct MissionChain {
    using AuthoredStruct = void;
    std::vector<Mission> missions;
};

}  // namespace Vornel
