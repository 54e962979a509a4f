#include "level/auto_balancer_system.h"

#include "engine/core/register.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "level/auto_balancer.h"
#include "level/enemy_component.h"

namespace Vornel {

void AutoBalancerSystem::OnInit() {
    SignalBus::Get<SignalEnemyDied>().AddListener(this, &AutoBalancerSystem::MonsterDied);
    SignalBus::Get<SignalPlayerDied>().AddListener(this, &AutoBalancerSystem::PlayerDied);
}

void AutoBalancerSystem::MonsterDied(EnemyComponent* enemy) {
    const AutoBalancer* b = autoBalancer.Get();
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
    player->damageCoeff *= 1 + damage;
    player->healthCoeff *= 1 + health;
}

SG_TYPE(AutoBalancer, engine::Asset) {
    t.Field("enemyHealthPerBossKill", &AutoBalancer::enemyHealthPerBossKill);
    t.Field("enemyDamagePerBossKill", &AutoBalancer::enemyDamagePerBossKill);
    t.Field("enemyHealthPerMonsterKill", &AutoBalancer::enemyHealthPerMonsterKill);
    t.Field("enemyDamagePerMonsterKill", &AutoBalancer::enemyDamagePerMonsterKill);
    t.Field("enemyHealthPerPlayerDied", &AutoBalancer::enemyHealthPerPlayerDied);
    t.Field("enemyDamagePerPlayerDied", &AutoBalancer::enemyDamagePerPlayerDied);
}

SG_SYSTEM(AutoBalancerSystem, GameSystem) { t.Field("autoBalancer", &AutoBalancerSystem::autoBalancer); }

}  // namespace Vornel
