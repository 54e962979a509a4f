#pragma once
// Points the camera at the master's cage once per run: the first time a whole aggro group has been
// wiped out while the master is still caged, so a new player learns where the shop keeper waits.
#include "framework/game_system.h"

namespace Vornel {

class EnemyComponent;

class MasterFirstShowSystem final : public GameSystem {
public:
    bool showed = false;

    void OnInit() override;
    void MonsterDied(EnemyComponent* enemy);
    void ShowMaster();
};

}  // namespace Vornel
