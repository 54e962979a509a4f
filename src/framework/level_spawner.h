#pragma once
// A system with two authored numbers and no behaviour in this game: the one scene is the level.
#include "framework/game_system.h"

namespace Vornel {

class LevelSpawner final : public GameSystem {
public:
    int startLevel = -1;
    int totalLevelsCount = 2;

    void OnInit() override {}
};

}  // namespace Vornel
