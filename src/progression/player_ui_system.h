#pragma once
// Keeps the HUD true every frame (experience bar and counter, the money counter rolling towards
// the money held, the stage label) and flies coins from each kill to the money counter.
#include "engine/core/game_object.h"
#include "framework/game_system.h"

#include <string>

namespace Vornel {

class EnemyComponent;
class PlayerScreen;

// The HUD's name for a stage: the record counts stages from 0, players from 1.
std::string StageLabel(int difficulty);

class PlayerUISystem final : public GameSystem {
public:
    engine::Ref<PlayerScreen> screen;

    void OnInit() override;
    void OnUpdate() override;
    void MonsterDied(EnemyComponent* enemy);
};

}  // namespace Vornel
