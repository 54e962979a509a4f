#pragma once
// Adapts the enemies to the player: every kill makes them a little tougher and stronger, a boss
// kill more, a death of the hero weaker. The changes compound and are stored with the next save.
#include "engine/core/object.h"
#include "framework/game_system.h"

namespace Vornel {

class AutoBalancer;
class EnemyComponent;

class AutoBalancerSystem final : public GameSystem {
public:
    engine::Ref<AutoBalancer> autoBalancer;

    void OnInit() override;
    void MonsterDied(EnemyComponent* enemy);
    void PlayerDied();

private:
    void Scale(float health, float damage);
};

}  // namespace Vornel
