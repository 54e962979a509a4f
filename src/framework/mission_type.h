#pragma once
// The missions of the chain; stored in the player record by value. A stored value keeps its
// meaning for good: later kinds of mission take numbers after `done`, never renumber older ones.
#include "engine/core/enum_names.h"

#include <cstdint>

namespace Vornel {

enum class MissionType : int32_t {
    kill3skeletons = 0,
    rescueMaster = 1,
    killBoss = 2,
    upgradeStats = 3,
    rescueGirl = 4,
    kill15skeletons = 5,
    takeBossSoul = 6,
    putSoulToAltar = 7,
    kill100Monsters = 8,
    buyWeapon = 9,
    done = 10,  // no mission left
    pickAbility = 11,
    clearSecondLocation = 12,
    clearThirdLocation = 13,
    fillAltar = 14,
    reachNextStage = 15,
};

// The highest value a stored record may hold.
inline constexpr MissionType kLastMissionType = MissionType::reachNextStage;

}  // namespace Vornel

SG_ENUM_NAMES(Vornel::MissionType, {Vornel::MissionType::kill3skeletons, "kill3skeletons"},
              {Vornel::MissionType::rescueMaster, "rescueMaster"}, {Vornel::MissionType::killBoss, "killBoss"},
              {Vornel::MissionType::upgradeStats, "upgradeStats"}, {Vornel::MissionType::rescueGirl, "rescueGirl"},
              {Vornel::MissionType::kill15skeletons, "kill15skeletons"},
              {Vornel::MissionType::takeBossSoul, "takeBossSoul"},
              {Vornel::MissionType::putSoulToAltar, "putSoulToAltar"},
              {Vornel::MissionType::kill100Monsters, "kill100Monsters"},
              {Vornel::MissionType::buyWeapon, "buyWeapon"}, {Vornel::MissionType::done, "done"},
              {Vornel::MissionType::pickAbility, "pickAbility"},
              {Vornel::MissionType::clearSecondLocation, "clearSecondLocation"},
              {Vornel::MissionType::clearThirdLocation, "clearThirdLocation"},
              {Vornel::MissionType::fillAltar, "fillAltar"},
              {Vornel::MissionType::reachNextStage, "reachNextStage"});
