#pragma once
// Wiping out a whole aggro group drops a health potion where its last enemy stood at start; the
// hero touching it is healed to full. Potions lie until taken, across resets of the enemies.
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "framework/game_system.h"

namespace Vornel {

class EnemyComponent;

class HealthPotionSystem final : public GameSystem {
public:
    engine::Ref<engine::GameObject> healthPotionPrefab;  // template carrying a trigger listener

    void OnInit() override;
    void MonsterDied(EnemyComponent* enemy);
    void Touched(engine::Transform* toucher, engine::Transform* potion);
};

}  // namespace Vornel
