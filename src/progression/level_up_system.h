#pragma once
// The level-up is offered and completed by the ability upgrades; this system only marks the
// place of the rule in the game state. See progression/experience.h for the requirement.
#include "framework/game_system.h"

namespace Vornel {

class LevelUpSystem final : public GameSystem {
public:
    void OnInit() override {}
    void OnUpdate() override {}
};

}  // namespace Vornel
