#include "framework/player_data.h"

#include "engine/core/register.h"
#include "framework/injection.h"

#include <algorithm>

namespace Vornel {

bool PlayerData::Money(float value) {
    if (money + value < 0) return false;
    money += value;
    moneyTotal += std::max(value, 0.0f);
    return true;
}

// Registered so that tools and the run dump can list the record field by field.
SG_TYPE(PlayerData, void) {
    t.Field("SessionCounter", &PlayerData::SessionCounter);
    t.Field("Ads", &PlayerData::Ads);
    t.Field("showNewGate", &PlayerData::showNewGate);
    t.Field("difficulty", &PlayerData::difficulty);
    t.Field("soulsInAltar", &PlayerData::soulsInAltar);
    t.Field("damageCoeff", &PlayerData::damageCoeff);
    t.Field("healthCoeff", &PlayerData::healthCoeff);
    t.Field("maxHealth", &PlayerData::maxHealth);
    t.Field("money", &PlayerData::money);
    t.Field("moneyStored", &PlayerData::moneyStored);
    t.Field("moneyTotal", &PlayerData::moneyTotal);
    t.Field("Speed", &PlayerData::Speed);
    t.Field("exp", &PlayerData::exp);
    t.Field("strengthLevel", &PlayerData::strengthLevel);
    t.Field("agilityLevel", &PlayerData::agilityLevel);
    t.Field("enduranceLevel", &PlayerData::enduranceLevel);
    t.Field("weapon", &PlayerData::weapon);
    t.Field("swordsLevel", &PlayerData::swordsLevel);
    t.Field("axesLevel", &PlayerData::axesLevel);
    t.Field("hammersLevel", &PlayerData::hammersLevel);
    t.Field("stampLevel", &PlayerData::stampLevel);
    t.Field("vortexLevel", &PlayerData::vortexLevel);
    t.Field("dodgeLevel", &PlayerData::dodgeLevel);
    t.Field("vampLevel", &PlayerData::vampLevel);
    t.Field("slowAuraLevel", &PlayerData::slowAuraLevel);
    t.Field("critLevel", &PlayerData::critLevel);
    t.Field("playerLevel", &PlayerData::playerLevel);
    t.Field("masterRescued", &PlayerData::masterRescued);
    t.Field("girlRescued", &PlayerData::girlRescued);
    t.Field("teleported", &PlayerData::teleported);
    t.Field("FirstLaunch", &PlayerData::FirstLaunch);
    t.Field("VibroOn", &PlayerData::VibroOn);
    t.Field("SoundOn", &PlayerData::SoundOn);
    t.Field("MusicOn", &PlayerData::MusicOn);
    t.Field("skeletonnsCounter", &PlayerData::skeletonnsCounter);
    t.Field("killsCounter", &PlayerData::killsCounter);
    t.Field("kills", &PlayerData::kills);
    t.Field("runDist", &PlayerData::runDist);
    t.Field("missionType", &PlayerData::missionType);
}

SG_INJECTABLE(PlayerData);

}  // namespace Vornel
