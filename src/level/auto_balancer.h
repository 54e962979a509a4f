#pragma once
// How the enemies follow the player's success: relative changes of PlayerData.healthCoeff (enemy
// toughness) and damageCoeff (enemy damage) per kill and per death of the hero.
#include "engine/core/game_object.h"

namespace Vornel {

class AutoBalancer final : public engine::Asset {
public:
    float enemyHealthPerBossKill = 0.1f;
    float enemyDamagePerBossKill = 0.1f;
    float enemyHealthPerMonsterKill = 0.01f;
    float enemyDamagePerMonsterKill = 0.01f;
    float enemyHealthPerPlayerDied = -0.2f;
    float enemyDamagePerPlayerDied = -0.2f;
};

}  // namespace Vornel
