/*
 * Registers the configuration classes with the engine, naming the fields of each and marking each
 * class injectable. The blocks are independent of one another and hold no logic: the default
 * values live with the members in the header, and the code that reads the configs applies the
 * numbers. A member added there needs its own line in the matching block here.
 */
#include "framework/configs.h"

#include "engine/core/register.h"
#include "framework/injection.h"

namespace Vornel {

// The defaults are 1, which leaves a product unchanged, except enemiesAttackRangeCoeff at 1.5; an
// asset that leaves that one out still gets a factor other than 1.
SG_TYPE(ABConfig, engine::Asset) {
    SG_FIELD(enemiesHealthCoeff);
    SG_FIELD(enemiesDamageCoeff);
    SG_FIELD(moneyCoeff);
    SG_FIELD(expCoeff);
    SG_FIELD(moneyCostCoeff);
    SG_FIELD(expCostCoeff);
    SG_FIELD(enemiesAttackRangeCoeff);
}
SG_INJECTABLE(ABConfig);

SG_TYPE(AbilitiesConfig, engine::Asset) {
    SG_FIELD(attackMoveDistance);
    SG_FIELD(attackMoveDistancePerAttackRate);
    SG_FIELD(stampDamageStart);
    SG_FIELD(stampDamagePerLevel);
    SG_FIELD(stampRadiusStart);
    SG_FIELD(stampRadiusPerLevel);
    // With the defaults, the way from the start radius 4 to this limit of 6 is eight steps of
    // 0.25.
    SG_FIELD(stampRadiusMax);
    SG_FIELD(stampCooldown);
    SG_FIELD(stampStunDuration);
    SG_FIELD(stampMovePower);
    SG_FIELD(stampMoveDuration);
    SG_FIELD(stampCostStart);
    SG_FIELD(stampCostAdd);
    SG_FIELD(stampCostMulty);
    SG_FIELD(vortexDamageStart);
    SG_FIELD(vortexDamagePerLevel);
    SG_FIELD(vortexRadiusStart);
    SG_FIELD(vortexRadiusPerLevel);
    SG_FIELD(vortexRadiusMax);
    SG_FIELD(vortexDuration);
    SG_FIELD(vortexCooldown);
    SG_FIELD(vortexDamageFrequency);
    SG_FIELD(vortexCostStart);
    SG_FIELD(vortexCostAdd);
    SG_FIELD(vortexCostMulty);
    SG_FIELD(dodgeChanceStart);
    SG_FIELD(dodgeChancePerLevel);
    SG_FIELD(dodgeCooldown);
    SG_FIELD(dodgeCooldownPerLevel);
    // A lower bound, unlike the Max fields: the default step per level is negative. From 1 down to
    // 0.35 at 0.02 a step is 32.5 steps, so the 33rd would pass it.
    SG_FIELD(dodgeCooldownMin);
    SG_FIELD(dodgeCostStart);
    SG_FIELD(dodgeCostAdd);
    SG_FIELD(dodgeCostMulty);
    // The capital V is the member's own spelling, unlike its neighbours; a rename has to change
    // both places and the assets that set the field.
    SG_FIELD(VampirismStart);
    SG_FIELD(VampirismPerLevel);
    SG_FIELD(VampirismCostStart);
    SG_FIELD(VampirismCostAdd);
    SG_FIELD(VampirismCostMulty);
    SG_FIELD(slowAuraMoveStart);
    SG_FIELD(slowAuraMovePerLevel);
    SG_FIELD(slowAuraMoveMax);
    SG_FIELD(slowAuraAttackStart);
    SG_FIELD(slowAuraAttackPerLevel);
    SG_FIELD(slowAuraAttackMax);
    SG_FIELD(slowAuraRadiusStart);
    SG_FIELD(slowAuraRadiusPerLevel);
    SG_FIELD(slowAuraRadiusMax);
    SG_FIELD(slowAuraCostStart);
    SG_FIELD(slowAuraCostAdd);
    SG_FIELD(slowAuraCostMulty);
    SG_FIELD(critDamageMultyStart);
    SG_FIELD(critDamageMultyPerLevel);
    SG_FIELD(critChanceStart);
    // No Max field goes with this one: by the defaults, 18 steps of 0.05 from 0.1 already make 1.
    SG_FIELD(critChancePerLevel);
    SG_FIELD(critCostStart);
    SG_FIELD(critCostAdd);
    SG_FIELD(critCostMulty);
}
SG_INJECTABLE(AbilitiesConfig);

// The three upgrades share one price pattern of Start, Add and Multy, with equal defaults of 10,
// 10 and 1.1; only the effect fields differ.
SG_TYPE(ParamsConfig, engine::Asset) {
    SG_FIELD(strengthCostStart);
    SG_FIELD(strengthCostAdd);
    SG_FIELD(strengthCostMulty);
    SG_FIELD(strengthAdditionalDamage);
    SG_FIELD(agilityCostStart);
    SG_FIELD(agilityCostAdd);
    SG_FIELD(agilityCostMulty);
    SG_FIELD(agilityAttackTimeReduceMulty);
    SG_FIELD(agilityAttackTimeMin);
    SG_FIELD(enduranceCostStart);
    SG_FIELD(enduranceCostAdd);
    SG_FIELD(enduranceCostMulty);
    SG_FIELD(enduranceMaxHealthAdd);
    SG_FIELD(enduranceAbilityDamageMultyAdd);
}
SG_INJECTABLE(ParamsConfig);

SG_TYPE(ExperienceConfig, engine::Asset) {
    SG_FIELD(expFirstLevel);
    SG_FIELD(expAddPerLevel);
    SG_FIELD(expMultyPerLevel);
}
SG_INJECTABLE(ExperienceConfig);

// All ten defaults are 10, the Multy terms included, so a field left out of the asset is far from
// neutral.
SG_TYPE(DifficultyConfig, engine::Asset) {
    SG_FIELD(enemiesHealthAdd);
    SG_FIELD(enemiesHealthMulty);
    SG_FIELD(enemiesCostAdd);
    SG_FIELD(enemiesCostMulty);
    SG_FIELD(enemiesExpAdd);
    SG_FIELD(enemiesExpMulty);
    SG_FIELD(enemiesDamageAdd);
    SG_FIELD(enemiesDamageMulty);
    SG_FIELD(enemiesLevelAdd);
    SG_FIELD(enemiesLevelMulty);
}
SG_INJECTABLE(DifficultyConfig);

SG_TYPE(EnemyConfig, engine::Asset) {
    SG_FIELD(damage);
    SG_FIELD(health);
    SG_FIELD(attackRate);
    SG_FIELD(level);
    SG_FIELD(rotationSpeed);
    SG_FIELD(moveSpeed);
    SG_FIELD(boss);
    SG_FIELD(exp);
    SG_FIELD(money);
}
SG_INJECTABLE(EnemyConfig);

SG_TYPE(WeaponConfig, engine::Asset) {
    SG_FIELD(Name);
    SG_FIELD(cost);
    SG_FIELD(DamageAdd);
    SG_FIELD(DamageMulty);
    SG_FIELD(AttackRateMulty);
    SG_FIELD(abilityDamageMulty);
    SG_FIELD(Icon);
    // The one field here that refers to another object; the rest are plain numbers and strings.
    SG_FIELD(prefab);
}
SG_INJECTABLE(WeaponConfig);

}  // namespace Vornel
