#pragma once
// Keeps the HUD true every frame (experience bar and counter, the money counter rolling towards
// the money held) and flies coins from each kill to the money counter.
#include "engine/core/game_object.h"
#include "framework/game_system.h"

namespace Vornel {

class EnemyComponent;
class PlayerScreen;

class PlayerUISystem final : public GameSystem {
public:
    engine::Ref<PlayerScreen> screen;

    void OnInit() override;
    void OnUpdate() override;
    void MonsterDied(EnemyComponent* enemy);
};

}  // namespace Vornel
