#pragma once
// Prepares the cages and the characters from the rescue flags, drives the closed cages every
// frame, and carries a freed character to its base: a 2 s teleport effect, then the rescue is
// recorded (it reaches storage with the next save), reported, and shown by the camera.
#include "framework/game_system.h"

#include <vector>

namespace Vornel {

class CageComponent;

class NPCsRescuingSystem final : public GameSystem {
public:
    std::vector<engine::Ref<CageComponent>> cages;

    void OnInit() override;
    void OnUpdate() override;
    void TPNPC(CageComponent* cage);
    void OpenNPC(engine::Transform* target);
};

}  // namespace Vornel
