#pragma once
// The journey home through a location's teleport: full health, the hero and the camera at the
// start point, every location repopulated, the level reported complete.
#include "framework/game_system.h"

namespace Vornel {

class TeleportSystem final : public GameSystem {
public:
    void OnInit() override;
    void Teleport();
};

}  // namespace Vornel
