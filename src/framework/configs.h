#pragma once
// The configuration assets that several parts of the game read. Each is authored as a JSON asset
// ({"type": "<class>", fields...}); a field the file leaves out keeps the construction default below.
// They are read-only at run time.
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <string>

namespace Vornel {

// Balance coefficients.
class ABConfig final : public engine::Asset {
public:
    float enemiesHealthCoeff = 1;
    float enemiesDamageCoeff = 1;
    float moneyCoeff = 1;
    float expCoeff = 1;
    float moneyCostCoeff = 1;
    float expCostCoeff = 1;
    float enemiesAttackRangeCoeff = 1.5f;
};

// Ability values; the cost fields describe prices the game never charges.
class AbilitiesConfig final : public engine::Asset {
public:
    float attackMoveDistance = 1;
    float attackMoveDistancePerAttackRate = 1;
    float stampDamageStart = 3;
    float stampDamagePerLevel = 1;
    float stampRadiusStart = 4;
    float stampRadiusPerLevel = 0.25f;
    float stampRadiusMax = 6;
    float stampCooldown = 10;
    float stampStunDuration = 2;
    float stampMovePower = 1;
    float stampMoveDuration = 1;
    float stampCostStart = 100;
    float stampCostAdd = 100;
    float stampCostMulty = 1.2f;
    float vortexDamageStart = 1;
    float vortexDamagePerLevel = 0.35f;
    float vortexRadiusStart = 2;
    float vortexRadiusPerLevel = 0.2f;
    float vortexRadiusMax = 4;
    float vortexDuration = 5;
    float vortexCooldown = 20;
    float vortexDamageFrequency = 0.5f;
    float vortexCostStart = 100;
    float vortexCostAdd = 100;
    float vortexCostMulty = 1.2f;
    float dodgeChanceStart = 0.05f;
    float dodgeChancePerLevel = 0.01f;
    float dodgeCooldown = 1;
    float dodgeCooldownPerLevel = -0.02f;
    float dodgeCooldownMin = 0.35f;
    float dodgeCostStart = 100;
    float dodgeCostAdd = 100;
    float dodgeCostMulty = 1.2f;
    float VampirismStart = 0.05f;
    float VampirismPerLevel = 0.01f;
    float VampirismCostStart = 100;
    float VampirismCostAdd = 100;
    float VampirismCostMulty = 1.2f;
    float slowAuraMoveStart = 0.1f;
    float slowAuraMovePerLevel = 0.02f;
    float slowAuraMoveMax = 0.5f;
    float slowAuraAttackStart = 0.05f;
    float slowAuraAttackPerLevel = 0.01f;
    float slowAuraAttackMax = 0.5f;
    float slowAuraRadiusStart = 3;
    float slowAuraRadiusPerLevel = 0.2f;
    float slowAuraRadiusMax = 10000;
    float slowAuraCostStart = 100;
    float slowAuraCostAdd = 100;
    float slowAuraCostMulty = 1.2f;
    float critDamageMultyStart = 2;
    float critDamageMultyPerLevel = 0.01f;
    float critChanceStart = 0.1f;
    float critChancePerLevel = 0.05f;
    float critCostStart = 100;
    float critCostAdd = 100;
    float critCostMulty = 1.2f;
};

// Parameter upgrades: prices and what a level adds.
class ParamsConfig final : public engine::Asset {
public:
    float strengthCostStart = 10;
    float strengthCostAdd = 10;
    float strengthCostMulty = 1.1f;
    float strengthAdditionalDamage = 1;
    float agilityCostStart = 10;
    float agilityCostAdd = 10;
    float agilityCostMulty = 1.1f;
    float agilityAttackTimeReduceMulty = 0.05f;
    float agilityAttackTimeMin = 0.1f;
    float enduranceCostStart = 10;
    float enduranceCostAdd = 10;
    float enduranceCostMulty = 1.1f;
    float enduranceMaxHealthAdd = 1;
    float enduranceAbilityDamageMultyAdd = 0.1f;
};

// The cumulative experience curve.
class ExperienceConfig final : public engine::Asset {
public:
    float expFirstLevel = 100;
    float expAddPerLevel = 100;
    float expMultyPerLevel = 1.2f;
};

// Growth of enemies from one difficulty stage to the next (add and multy terms).
class DifficultyConfig final : public engine::Asset {
public:
    float enemiesHealthAdd = 10;
    float enemiesHealthMulty = 10;
    float enemiesCostAdd = 10;
    float enemiesCostMulty = 10;
    float enemiesExpAdd = 10;
    float enemiesExpMulty = 10;
    float enemiesDamageAdd = 10;
    float enemiesDamageMulty = 10;
    float enemiesLevelAdd = 10;
    float enemiesLevelMulty = 10;
};

// One kind of enemy at stage 0.
class EnemyConfig final : public engine::Asset {
public:
    float damage = 1;
    float health = 1;
    float attackRate = 1;
    int level = 1;
    float rotationSpeed = 180;
    float moveSpeed = 1;
    bool boss = false;
    float exp = 1;
    float money = 1;
};

// One weapon; PlayerData.weapon names it by Name.
class WeaponConfig final : public engine::Asset {
public:
    std::string Name;
    float cost = 100;
    float DamageAdd = 1;
    float DamageMulty = 1.2f;
    float AttackRateMulty = 0.1f;
    float abilityDamageMulty = 1;
    std::string Icon;                        // the drawn icon of its shop card
    engine::Ref<engine::GameObject> prefab;  // template of the weapon model held by the hero
};

}  // namespace Vornel
