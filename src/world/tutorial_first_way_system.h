#pragma once
// Leads a new player to the first point of the level with the world arrow, until the hero has
// killed three monsters (the kill count is stored, so the guidance never returns in later runs).
#include "engine/core/object.h"
#include "framework/game_system.h"

namespace engine {
class Transform;
}

namespace Vornel {

class TutorialFirstWaySystem final : public GameSystem {
public:
    engine::Ref<engine::Transform> firstPoint;

    void OnUpdate() override;
};

}  // namespace Vornel
