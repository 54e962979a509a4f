#include "framework/configs.h"

#include "engine/core/register.h"
#include "framework/injection.h"

namespace Vornel {

SG_TYPE(ABConfig, engine::Asset) {
    t.Field("enemiesHealthCoeff", &ABConfig::enemiesHealthCoeff);
    t.Field("enemiesDamageCoeff", &ABConfig::enemiesDamageCoeff);
    t.Field("moneyCoeff", &ABConfig::moneyCoeff);
    t.Field("expCoeff", &ABConfig::expCoeff);
    t.Field("moneyCostCoeff", &ABConfig::moneyCostCoeff);
    t.Field("expCostCoeff", &ABConfig::expCostCoeff);
    t.Field("enemiesAttackRangeCoeff", &ABConfig::enemiesAttackRangeCoeff);
}
SG_INJECTABLE(ABConfig);

SG_TYPE(AbilitiesConfig, engine::Asset) {
    t.Field("attackMoveDistance", &AbilitiesConfig::attackMoveDistance);
    t.Field("attackMoveDistancePerAttackRate", &AbilitiesConfig::attackMoveDistancePerAttackRate);
    t.Field("stampDamageStart", &AbilitiesConfig::stampDamageStart);
    t.Field("stampDamagePerLevel", &AbilitiesConfig::stampDamagePerLevel);
    t.Field("stampRadiusStart", &AbilitiesConfig::stampRadiusStart);
    t.Field("stampRadiusPerLevel", &AbilitiesConfig::stampRadiusPerLevel);
    t.Field("stampRadiusMax", &AbilitiesConfig::stampRadiusMax);
    t.Field("stampCooldown", &AbilitiesConfig::stampCooldown);
    t.Field("stampStunDuration", &AbilitiesConfig::stampStunDuration);
    t.Field("stampMovePower", &AbilitiesConfig::stampMovePower);
    t.Field("stampMoveDuration", &AbilitiesConfig::stampMoveDuration);
    t.Field("stampCostStart", &AbilitiesConfig::stampCostStart);
    t.Field("stampCostAdd", &AbilitiesConfig::stampCostAdd);
    t.Field("stampCostMulty", &AbilitiesConfig::stampCostMulty);
    t.Field("vortexDamageStart", &AbilitiesConfig::vortexDamageStart);
    t.Field("vortexDamagePerLevel", &AbilitiesConfig::vortexDamagePerLevel);
    t.Field("vortexRadiusStart", &AbilitiesConfig::vortexRadiusStart);
    t.Field("vortexRadiusPerLevel", &AbilitiesConfig::vortexRadiusPerLevel);
    t.Field("vortexRadiusMax", &AbilitiesConfig::vortexRadiusMax);
    t.Field("vortexDuration", &AbilitiesConfig::vortexDuration);
    t.Field("vortexCooldown", &AbilitiesConfig::vortexCooldown);
    t.Field("vortexDamageFrequency", &AbilitiesConfig::vortexDamageFrequency);
    t.Field("vortexCostStart", &AbilitiesConfig::vortexCostStart);
    t.Field("vortexCostAdd", &AbilitiesConfig::vortexCostAdd);
    t.Field("vortexCostMulty", &AbilitiesConfig::vortexCostMulty);
    t.Field("dodgeChanceStart", &AbilitiesConfig::dodgeChanceStart);
    t.Field("dodgeChancePerLevel", &AbilitiesConfig::dodgeChancePerLevel);
    t.Field("dodgeCooldown", &AbilitiesConfig::dodgeCooldown);
    t.Field("dodgeCooldownPerLevel", &AbilitiesConfig::dodgeCooldownPerLevel);
    t.Field("dodgeCooldownMin", &AbilitiesConfig::dodgeCooldownMin);
    t.Field("dodgeCostStart", &AbilitiesConfig::dodgeCostStart);
    t.Field("dodgeCostAdd", &AbilitiesConfig::dodgeCostAdd);
    t.Field("dodgeCostMulty", &AbilitiesConfig::dodgeCostMulty);
    t.Field("VampirismStart", &AbilitiesConfig::VampirismStart);
    t.Field("VampirismPerLevel", &AbilitiesConfig::VampirismPerLevel);
    t.Field("VampirismCostStart", &AbilitiesConfig::VampirismCostStart);
    t.Field("VampirismCostAdd", &AbilitiesConfig::VampirismCostAdd);
    t.Field("VampirismCostMulty", &AbilitiesConfig::VampirismCostMulty);
    t.Field("slowAuraMoveStart", &AbilitiesConfig::slowAuraMoveStart);
    t.Field("slowAuraMovePerLevel", &AbilitiesConfig::slowAuraMovePerLevel);
    t.Field("slowAuraMoveMax", &AbilitiesConfig::slowAuraMoveMax);
    t.Field("slowAuraAttackStart", &AbilitiesConfig::slowAuraAttackStart);
    t.Field("slowAuraAttackPerLevel", &AbilitiesConfig::slowAuraAttackPerLevel);
    t.Field("slowAuraAttackMax", &AbilitiesConfig::slowAuraAttackMax);
    t.Field("slowAuraRadiusStart", &AbilitiesConfig::slowAuraRadiusStart);
    t.Field("slowAuraRadiusPerLevel", &AbilitiesConfig::slowAuraRadiusPerLevel);
    t.Field("slowAuraRadiusMax", &AbilitiesConfig::slowAuraRadiusMax);
    t.Field("slowAuraCostStart", &AbilitiesConfig::slowAuraCostStart);
    t.Field("slowAuraCostAdd", &AbilitiesConfig::slowAuraCostAdd);
    t.Field("slowAuraCostMulty", &AbilitiesConfig::slowAuraCostMulty);
    t.Field("critDamageMultyStart", &AbilitiesConfig::critDamageMultyStart);
    t.Field("critDamageMultyPerLevel", &AbilitiesConfig::critDamageMultyPerLevel);
    t.Field("critChanceStart", &AbilitiesConfig::critChanceStart);
    t.Field("critChancePerLevel", &AbilitiesConfig::critChancePerLevel);
    t.Field("critCostStart", &AbilitiesConfig::critCostStart);
    t.Field("critCostAdd", &AbilitiesConfig::critCostAdd);
    t.Field("critCostMulty", &AbilitiesConfig::critCostMulty);
}
SG_INJECTABLE(AbilitiesConfig);

SG_TYPE(ParamsConfig, engine::Asset) {
    t.Field("strengthCostStart", &ParamsConfig::strengthCostStart);
    t.Field("strengthCostAdd", &ParamsConfig::strengthCostAdd);
    t.Field("strengthCostMulty", &ParamsConfig::strengthCostMulty);
    t.Field("strengthAdditionalDamage", &ParamsConfig::strengthAdditionalDamage);
    t.Field("agilityCostStart", &ParamsConfig::agilityCostStart);
    t.Field("agilityCostAdd", &ParamsConfig::agilityCostAdd);
    t.Field("agilityCostMulty", &ParamsConfig::agilityCostMulty);
    t.Field("agilityAttackTimeReduceMulty", &ParamsConfig::agilityAttackTimeReduceMulty);
    t.Field("agilityAttackTimeMin", &ParamsConfig::agilityAttackTimeMin);
    t.Field("enduranceCostStart", &ParamsConfig::enduranceCostStart);
    t.Field("enduranceCostAdd", &ParamsConfig::enduranceCostAdd);
    t.Field("enduranceCostMulty", &ParamsConfig::enduranceCostMulty);
    t.Field("enduranceMaxHealthAdd", &ParamsConfig::enduranceMaxHealthAdd);
    t.Field("enduranceAbilityDamageMultyAdd", &ParamsConfig::enduranceAbilityDamageMultyAdd);
}
SG_INJECTABLE(ParamsConfig);

SG_TYPE(ExperienceConfig, engine::Asset) {
    t.Field("expFirstLevel", &ExperienceConfig::expFirstLevel);
    t.Field("expAddPerLevel", &ExperienceConfig::expAddPerLevel);
    t.Field("expMultyPerLevel", &ExperienceConfig::expMultyPerLevel);
}
SG_INJECTABLE(ExperienceConfig);

SG_TYPE(DifficultyConfig, engine::Asset) {
    t.Field("enemiesHealthAdd", &DifficultyConfig::enemiesHealthAdd);
    t.Field("enemiesHealthMulty", &DifficultyConfig::enemiesHealthMulty);
    t.Field("enemiesCostAdd", &DifficultyConfig::enemiesCostAdd);
    t.Field("enemiesCostMulty", &DifficultyConfig::enemiesCostMulty);
    t.Field("enemiesExpAdd", &DifficultyConfig::enemiesExpAdd);
    t.Field("enemiesExpMulty", &DifficultyConfig::enemiesExpMulty);
    t.Field("enemiesDamageAdd", &DifficultyConfig::enemiesDamageAdd);
    t.Field("enemiesDamageMulty", &DifficultyConfig::enemiesDamageMulty);
    t.Field("enemiesLevelAdd", &DifficultyConfig::enemiesLevelAdd);
    t.Field("enemiesLevelMulty", &DifficultyConfig::enemiesLevelMulty);
}
SG_INJECTABLE(DifficultyConfig);

SG_TYPE(EnemyConfig, engine::Asset) {
    t.Field("damage", &EnemyConfig::damage);
    t.Field("health", &EnemyConfig::health);
    t.Field("attackRate", &EnemyConfig::attackRate);
    t.Field("level", &EnemyConfig::level);
    t.Field("rotationSpeed", &EnemyConfig::rotationSpeed);
    t.Field("moveSpeed", &EnemyConfig::moveSpeed);
    t.Field("boss", &EnemyConfig::boss);
    t.Field("exp", &EnemyConfig::exp);
    t.Field("money", &EnemyConfig::money);
}
SG_INJECTABLE(EnemyConfig);

SG_TYPE(WeaponConfig, engine::Asset) {
    t.Field("Name", &WeaponConfig::Name);
    t.Field("cost", &WeaponConfig::cost);
    t.Field("DamageAdd", &WeaponConfig::DamageAdd);
    t.Field("DamageMulty", &WeaponConfig::DamageMulty);
    t.Field("AttackRateMulty", &WeaponConfig::AttackRateMulty);
    t.Field("abilityDamageMulty", &WeaponConfig::abilityDamageMulty);
    t.Field("Icon", &WeaponConfig::Icon);
    t.Field("prefab", &WeaponConfig::prefab);
}
SG_INJECTABLE(WeaponConfig);

}  // namespace Vornel
