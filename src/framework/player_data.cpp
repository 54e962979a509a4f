/*
 * Changes the player's money, checks a whole record against its limits and lists its fields for
 * the type registry. Validate changes nothing in the record: it stops at the first field that
 * fails and names it in the reason. Other code may write the fields directly, so the check in
 * Money() covers only changes made through it.
 */
#include "framework/player_data.h"

#include "engine/core/register.h"
#include "framework/injection.h"
#include "framework/stored_limits.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Vornel {

bool PlayerData::Money(float value) {
    // Tested before either write, so a refusal leaves both money and moneyTotal as they were. With
    // 10 held, -10 passes and leaves 0, while -11 is refused.
    if (money + value < 0) return false;
    money += value;
    // Counts income only: +5 and then -3 raise the total by 5.
    moneyTotal += std::max(value, 0.0f);
    return true;
}

namespace {
// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates.
bool IsUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // How many continuation bytes the lead byte calls for, with 4 marking a byte that cannot
        // start a character: 80 to BF only continue one, C0 and C1 would begin overlong forms, and
        // F5 upwards would pass U+10FFFF.
        size_t extra = b < 0x80 ? 0 : b < 0xc2 ? 4 : b < 0xe0 ? 1 : b < 0xf0 ? 2 : b < 0xf5 ? 3 : 4;
        // Keeps the reads at i + k inside the text: a lead byte C3 (extra 1) as the last byte
        // fails, since 1 <= 1.
        if (extra == 4 || s.size() - i <= extra) return false;
        // The second byte's range is narrower after E0, ED, F0 and F4.
        unsigned lo = b == 0xe0 ? 0xa0 : b == 0xf0 ? 0x90 : 0x80;
        // ED A0 would begin a surrogate (U+D800), so after ED the second byte ends at 9F; after F4
        // it ends at 8F, the last of Unicode.
        unsigned hi = b == 0xed ? 0x9f : b == 0xf4 ? 0x8f : 0xbf;
        for (size_t k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xbf)) return false;
        }
        i += extra + 1;
    }
    return true;
}
}  // namespace

// On success `reason` is left untouched, so only the returned value tells whether the record
// passed.
bool PlayerData::Validate(std::string& reason) const {
    const std::pair<const char*, float> amounts[] = {
        {"damageCoeff", damageCoeff}, {"healthCoeff", healthCoeff}, {"maxHealth", maxHealth},
        {"money", money},             {"moneyStored", moneyStored}, {"moneyTotal", moneyTotal},
        {"Speed", Speed},             {"exp", exp},                 {"runDist", runDist},
    };
    // NaN compares false with both bounds and would slip through the range test alone, hence
    // isfinite. The comma expression fills the reason, then returns false.
    for (const auto& [name, v] : amounts)
        if (!std::isfinite(v) || v < 0 || v > kAmountLimit) return reason = std::string(name) + " is " + std::to_string(v), false;
    const std::pair<const char*, int> levels[] = {
        {"difficulty", difficulty},       {"soulsInAltar", soulsInAltar}, {"strengthLevel", strengthLevel},
        {"agilityLevel", agilityLevel},   {"enduranceLevel", enduranceLevel}, {"swordsLevel", swordsLevel},
        {"axesLevel", axesLevel},         {"hammersLevel", hammersLevel}, {"stampLevel", stampLevel},
        {"vortexLevel", vortexLevel},     {"dodgeLevel", dodgeLevel},     {"vampLevel", vampLevel},
        {"slowAuraLevel", slowAuraLevel}, {"critLevel", critLevel},       {"playerLevel", playerLevel},
    };
    for (const auto& [name, v] : levels)
        if (v < 0 || v > kLevelLimit) return reason = std::string(name) + " is " + std::to_string(v), false;
    const std::pair<const char*, int> counters[] = {
        {"skeletonnsCounter", skeletonnsCounter}, {"killsCounter", killsCounter}, {"kills", kills}};
    for (const auto& [name, v] : counters)
        if (v < 0 || v > kCounterLimit) return reason = std::string(name) + " is " + std::to_string(v), false;
    // Compared as a number, because an enum variable can hold a value that matches no enumerator.
    auto mission = static_cast<int>(missionType);
    if (mission < 0 || mission > static_cast<int>(kLastMissionType))
        return reason = "missionType is " + std::to_string(mission), false;
    if (!IsUtf8(weapon)) return reason = "weapon is not UTF-8 text", false;
    return true;
}

// Registered so that tools and the run dump can list the record field by field.
SG_TYPE(PlayerData, void) {
    SG_FIELD(SessionCounter);
    SG_FIELD(Ads);
    SG_FIELD(showNewGate);
    SG_FIELD(difficulty);
    SG_FIELD(soulsInAltar);
    SG_FIELD(damageCoeff);
    SG_FIELD(healthCoeff);
    SG_FIELD(maxHealth);
    SG_FIELD(money);
    SG_FIELD(moneyStored);
    SG_FIELD(moneyTotal);
    SG_FIELD(Speed);
    SG_FIELD(exp);
    SG_FIELD(strengthLevel);
    SG_FIELD(agilityLevel);
    SG_FIELD(enduranceLevel);
    SG_FIELD(weapon);
    SG_FIELD(swordsLevel);
    SG_FIELD(axesLevel);
    SG_FIELD(hammersLevel);
    SG_FIELD(stampLevel);
    SG_FIELD(vortexLevel);
    SG_FIELD(dodgeLevel);
    SG_FIELD(vampLevel);
    SG_FIELD(slowAuraLevel);
    SG_FIELD(critLevel);
    SG_FIELD(playerLevel);
    SG_FIELD(masterRescued);
    SG_FIELD(girlRescued);
    SG_FIELD(teleported);
    SG_FIELD(FirstLaunch);
    SG_FIELD(VibroOn);
    SG_FIELD(SoundOn);
    SG_FIELD(MusicOn);
    SG_FIELD(skeletonnsCounter);
    SG_FIELD(killsCounter);
    SG_FIELD(kills);
    SG_FIELD(runDist);
    SG_FIELD(missionType);
}

SG_INJECTABLE(PlayerData);

}  // namespace Vornel
