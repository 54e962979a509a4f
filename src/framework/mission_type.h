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
    // The chains of the later stages: a kill count, a level to reach, each location's boss and
    // soul in turn, and the gate to the next stage.
    stageKills = 16,
    stageBoss1 = 17,
    stageSoul1 = 18,
    stageBoss2 = 19,
    stageSoul2 = 20,
    stageBoss3 = 21,
    stageSoul3 = 22,
    stageBoss4 = 23,
    stageSoul4 = 24,
    stageLevel = 25,
    stageNext = 26,
};

// The highest value a stored record may hold.
inline constexpr MissionType kLastMissionType = MissionType::stageNext;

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
              {Vornel::MissionType::reachNextStage, "reachNextStage"},
              {Vornel::MissionType::stageKills, "stageKills"}, {Vornel::MissionType::stageBoss1, "stageBoss1"},
              {Vornel::MissionType::stageSoul1, "stageSoul1"}, {Vornel::MissionType::stageBoss2, "stageBoss2"},
              {Vornel::MissionType::stageSoul2, "stageSoul2"}, {Vornel::MissionType::stageBoss3, "stageBoss3"},
              {Vornel::MissionType::stageSoul3, "stageSoul3"}, {Vornel::MissionType::stageBoss4, "stageBoss4"},
              {Vornel::MissionType::stageSoul4, "stageSoul4"}, {Vornel::MissionType::stageLevel, "stageLevel"},
              {Vornel::MissionType::stageNext, "stageNext"});
