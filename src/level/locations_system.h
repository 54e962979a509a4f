#pragma once
// The chain of locations: at start the gates of every open location open; a boss's death arms
// PlayerData.showNewGate when it was the frontier location's; once its soul is in the altar and
// the hero stands outside every location, the next location's gates are shown and opened. The
// teleports home are hidden until their location is beaten, and their signs face the camera.
#include "engine/routine/routine.h"
#include "framework/game_system.h"

namespace Vornel {

class EnemyComponent;

class LocationsSystem final : public GameSystem {
public:
    void OnInit() override;
    void OnUpdate() override;
    void BossDied(EnemyComponent* enemy);
    engine::Routine GatesOpen();
};

}  // namespace Vornel
