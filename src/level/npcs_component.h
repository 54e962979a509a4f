#pragma once
// The two characters with their cages, their bases and the teleport effect that carries a freed
// one home. GameData.npcs refers to it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Vornel {

class CageComponent;
class GameData;

class NPCsComponent final : public engine::Component {
public:
    engine::Ref<engine::Transform> masterBasePoint;  // active only while the master is free
    engine::Ref<CageComponent> masterCagePoint;
    engine::Ref<engine::Transform> girlBasePoint;
    engine::Ref<CageComponent> girlCagePoint;
    engine::Ref<engine::Transform> master;  // carries the zone that opens the parameter shop
    engine::Ref<engine::Transform> girl;    // carries the zone that opens the weapon shop
    engine::Ref<engine::Transform> TPEffect;
    engine::Ref<GameData> game;

    // Each character to its base when rescued, else into its cage, which is shown closed.
    void PreStart(bool masterRescued, bool girlRescued, GameData& gameData);
};

}  // namespace Vornel
