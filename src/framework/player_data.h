#pragma once
// Everything the player keeps between runs. Stored whole, as one record, on every save (see
// PlayerDataInstaller); systems write the fields directly.
//
// The stored form is versioned: a field added later goes at the end of serialize() behind
// `if (version >= n)`, with the version below raised to n, so records written earlier still load.
#include "engine/core/object.h"
#include "engine/storage/stored_record.h"
#include "framework/mission_type.h"

#include <cereal/cereal.hpp>
#include <cereal/types/common.hpp>

#include <cstdint>
#include <string>

namespace Vornel {

class PlayerData final : public engine::Object {
public:
    int SessionCounter = 0;
    bool Ads = false;
    bool showNewGate = false;
    int difficulty = 0;
    int soulsInAltar = 0;
    float damageCoeff = 1;
    float healthCoeff = 1;
    float maxHealth = 0;
    float money = 0;
    float moneyStored = 0;
    float moneyTotal = 0;
    float Speed = 0;
    float exp = 0;
    int strengthLevel = 0;
    int agilityLevel = 0;
    int enduranceLevel = 0;
    std::string weapon;
    int swordsLevel = 0;
    int axesLevel = 0;
    int hammersLevel = 0;
    int stampLevel = 0;
    int vortexLevel = 0;
    int dodgeLevel = 0;
    int vampLevel = 0;
    int slowAuraLevel = 0;
    int critLevel = 0;
    int playerLevel = 0;
    bool masterRescued = false;
    bool girlRescued = false;
    bool teleported = false;
    bool FirstLaunch = false;  // reads: the first launch is done
    bool VibroOn = false;
    bool SoundOn = false;
    bool MusicOn = false;
    int skeletonnsCounter = 0;
    int killsCounter = 0;
    int kills = 0;
    float runDist = 0;
    MissionType missionType = MissionType::kill3skeletons;

    // Adds `value` (negative to spend). Refused, changing nothing, when money would drop below 0.
    bool Money(float value);

    // Refuses values no play can reach: non-finite or negative amounts, levels and counters beyond
    // their limits, a mission outside the chain, a weapon name that is not UTF-8 text.
    bool Validate(std::string& reason) const;

    // Version 2 added the checksum behind the fields; the fields are those of version 1.
    template <class Archive>
    void serialize(Archive& ar, std::uint32_t /*version*/) {
        using engine::StoredBool;
        ar(SessionCounter, StoredBool{Ads}, StoredBool{showNewGate}, difficulty, soulsInAltar, damageCoeff,
           healthCoeff, maxHealth, money, moneyStored, moneyTotal, Speed, exp, strengthLevel, agilityLevel,
           enduranceLevel, engine::StoredText{weapon}, swordsLevel, axesLevel, hammersLevel, stampLevel,
           vortexLevel, dodgeLevel, vampLevel, slowAuraLevel, critLevel, playerLevel, StoredBool{masterRescued},
           StoredBool{girlRescued}, StoredBool{teleported}, StoredBool{FirstLaunch}, StoredBool{VibroOn},
           StoredBool{SoundOn}, StoredBool{MusicOn}, skeletonnsCounter, killsCounter, kills, runDist,
           missionType);
    }
};

}  // namespace Vornel

CEREAL_CLASS_VERSION(Vornel::PlayerData, 2);
// Records of version 1 were written without the checksum.
template <>
inline constexpr std::uint32_t engine::kFirstCheckedRecordVersion<Vornel::PlayerData> = 2;
