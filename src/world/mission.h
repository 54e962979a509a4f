#pragma once
// One entry of the mission chain, authored inside MissionsSystem.
#include "framework/mission_type.h"

#include <string>

namespace Vornel {

struct Mission {
    using AuthoredStruct = void;
    std::string name;  // for analytics
    std::string txt;   // shown on the panel
    float exp = 0;
    float money = 0;  // shown instead of exp when above 0
    MissionType type = MissionType::kill3skeletons;
};

}  // namespace Vornel
