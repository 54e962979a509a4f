/*
 * Listens for enemy and hero deaths and turns each into a pair of relative changes read from the
 * AutoBalancer asset. Scale multiplies them into the player data's coefficients, so the order of
 * kills and deaths does not matter beyond rounding.
 */
#include "level/auto_balancer_system.h"

#include "engine/core/register.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "level/auto_balancer.h"
#include "level/enemy_component.h"

namespace Vornel {

void AutoBalancerSystem::OnInit() {
    listening += SignalBus::Get<SignalEnemyDied>().AddListener(this, &AutoBalancerSystem::MonsterDied);
    listening += SignalBus::Get<SignalPlayerDied>().AddListener(this, &AutoBalancerSystem::PlayerDied);
}

void AutoBalancerSystem::MonsterDied(EnemyComponent* enemy) {
    const AutoBalancer* b = autoBalancer.Get();
    // Without the asset or the enemy, both coefficients stay as they are.
    if (!b || !enemy) return;
    if (enemy->IsBoss())
        Scale(b->enemyHealthPerBossKill, b->enemyDamagePerBossKill);
    else
        Scale(b->enemyHealthPerMonsterKill, b->enemyDamagePerMonsterKill);
}

void AutoBalancerSystem::PlayerDied() {
    if (const AutoBalancer* b = autoBalancer.Get()) Scale(b->enemyHealthPerPlayerDied, b->enemyDamagePerPlayerDied);
}

void AutoBalancerSystem::Scale(float health, float damage) {
    // With the default asset, a boss kill takes 1 to 1.1 and a hero death then takes it to 0.88. A
    // change of -1 would zero a coefficient for good, since no later product could raise it.
    player->damageCoeff *= 1 + damage;
    player->healthCoeff *= 1 + health;
}

SG_TYPE(AutoBalancer, engine::Asset) {
    SG_FIELD(enemyHealthPerBossKill);
    SG_FIELD(enemyDamagePerBossKill);
    SG_FIELD(enemyHealthPerMonsterKill);
    SG_FIELD(enemyDamagePerMonsterKill);
    SG_FIELD(enemyHealthPerPlayerDied);
    SG_FIELD(enemyDamagePerPlayerDied);
}

SG_SYSTEM(AutoBalancerSystem, GameSystem) { SG_FIELD(autoBalancer); }

}  // namespace Vornel
