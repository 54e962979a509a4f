#pragma once
// The component of a weapon model held in the hero's hand.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Vornel {

class WeaponComponent final : public engine::Component {
public:
    engine::Ref<engine::GameObject> slashEffect;  // authored with the model; the attack plays its own swings
};

}  // namespace Vornel
