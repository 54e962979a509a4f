/*
 * Turns an ability level and the configuration into the numbers used in play. Most values grow
 * linearly from a start value, some stopped by a configured limit; nothing is stored between
 * calls.
 */
#include "framework/ability_values.h"

#include "framework/configs.h"
#include "framework/player_data.h"

#include <algorithm>

namespace Vornel::AbilityValues {

float StampRadius(const AbilitiesConfig& c, int level) {
    // With the default config the radius is 5 at level 4 and stops growing at level 8, where 4 +
    // 0.25 * 8 reaches the maximum of 6.
    return std::min(c.stampRadiusMax, c.stampRadiusStart + c.stampRadiusPerLevel * level);
}

float VortexRadius(const AbilitiesConfig& c, int level) {
    return std::min(c.vortexRadiusMax, c.vortexRadiusStart + c.vortexRadiusPerLevel * level);
}

float AuraRadius(const AbilitiesConfig& c, int level) {
    return std::min(c.slowAuraRadiusMax, c.slowAuraRadiusStart + c.slowAuraRadiusPerLevel * level);
}

float DodgeChance(const AbilitiesConfig& c, int level) {
    // Without the level check an ability not owned would still grant the start value. With the
    // defaults level 1 gives 0.05 + 0.01 = 0.06.
    return level <= 0 ? 0.0f : c.dodgeChanceStart + c.dodgeChancePerLevel * level;
}

float Vampirism(const AbilitiesConfig& c, int level) {
    return level <= 0 ? 0.0f : c.VampirismStart + c.VampirismPerLevel * level;
}

float AuraAttackFactor(const AbilitiesConfig& c, int level) {
    // The cap applies to the reduction, so it sets the lowest factor: by default level 5 gives 1 -
    // 0.10 = 0.9, and the result stays at or above 0.5.
    return 1 - std::min(c.slowAuraAttackMax, c.slowAuraAttackStart + c.slowAuraAttackPerLevel * level);
}

float AuraMoveFactor(const AbilitiesConfig& c, int level) {
    return 1 - std::min(c.slowAuraMoveMax, c.slowAuraMoveStart + c.slowAuraMovePerLevel * level);
}

float DodgeLock(const AbilitiesConfig& c, int level) {
    // The default step per level is negative, so the limit is a floor: level 10 gives 1 - 0.2 =
    // 0.8 seconds, and from level 33 on it is 0.35.
    return std::max(c.dodgeCooldownMin, c.dodgeCooldown + c.dodgeCooldownPerLevel * level);
}

float CritChance(const AbilitiesConfig& c, int level) {
    return c.critChanceStart + c.critChancePerLevel * level;
}

float CritFactor(const AbilitiesConfig& c, int level) {
    return c.critDamageMultyStart + c.critDamageMultyPerLevel * level;
}

float AbilityDamage(float damageStart, float damagePerLevel, int level, const ABConfig& ab,
                    const PlayerData& player, const WeaponConfig* weapon, const ParamsConfig& params) {
    const float weaponMulty = weapon ? weapon->abilityDamageMulty : 1.0f;
    // Level 1 deals exactly damageStart, hence level - 1. Default slam damage at level 3 is 3 + 1
    // * 2 = 5; with both health coefficients and the weapon factor at 1, endurance level 2 makes
    // it 5 * 1.2 = 6. The divisor must not be zero.
    return (damageStart + damagePerLevel * static_cast<float>(level - 1)) /
           (ab.enemiesHealthCoeff * player.healthCoeff) * weaponMulty *
           (1 + params.enduranceAbilityDamageMultyAdd * static_cast<float>(player.enduranceLevel));
}

}  // namespace Vornel::AbilityValues
