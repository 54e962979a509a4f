#pragma once
// The altar in the home camp: one place per soul a stage can win, and the teleport into the next
// stage beside it, hidden until the altar is full.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

#include <vector>

namespace Vornel {

class TriggerListenerComponent;

class AltarComponent final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> soulsPoints;
    engine::Ref<TriggerListenerComponent> teleport;
};

}  // namespace Vornel
