#pragma once
// One gate: a blocker that bars the passage until the gate opens, and an optional opening
// animation. Opening is one-way within a run.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Vornel {

class GateAnimation;
class LocationComponent;

class GatesComponent final : public engine::Component {
public:
    int locationNumber = 0;  // unread
    engine::Ref<GateAnimation> anim;
    engine::Ref<engine::GameObject> blocker;
    engine::Ref<LocationComponent> location;
    bool opened = false;

    void Open();
};

}  // namespace Vornel
