#pragma once
// What each ability level is worth: radii, chances, factors and the damage of slam and vortex,
// from the construction defaults or the authored AbilitiesConfig. Pure functions, so the systems
// that apply them and the tests that check them read the same numbers.
namespace Vornel {

class AbilitiesConfig;
class ABConfig;
class ParamsConfig;
class PlayerData;
class WeaponConfig;

namespace AbilityValues {

float StampRadius(const AbilitiesConfig& c, int level);
float VortexRadius(const AbilitiesConfig& c, int level);
float AuraRadius(const AbilitiesConfig& c, int level);
// 0 while the ability is not owned.
float DodgeChance(const AbilitiesConfig& c, int level);
float Vampirism(const AbilitiesConfig& c, int level);
// Factors on an enemy's strike countdown and on its moving and turning inside the aura.
float AuraAttackFactor(const AbilitiesConfig& c, int level);
float AuraMoveFactor(const AbilitiesConfig& c, int level);
// Seconds without dodging after a dodge.
float DodgeLock(const AbilitiesConfig& c, int level);
float CritChance(const AbilitiesConfig& c, int level);
float CritFactor(const AbilitiesConfig& c, int level);

// Damage of one slam or vortex hit at `level` (from 1), before nothing else: the balance
// coefficients, the weapon and the endurance bonus are all in.
float AbilityDamage(float damageStart, float damagePerLevel, int level, const ABConfig& ab,
                    const PlayerData& player, const WeaponConfig* weapon, const ParamsConfig& params);

}  // namespace AbilityValues
}  // namespace Vornel
