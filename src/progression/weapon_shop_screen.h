#pragma once
// The girl's shop: one card per weapon family and a button that closes it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine::ui {
class Button;
}

namespace Vornel {

class WeaponButton;

class WeaponShopScreen final : public engine::Component {
public:
    engine::Ref<WeaponButton> swordButton;
    engine::Ref<WeaponButton> axeButton;
    engine::Ref<WeaponButton> hummerButton;
    engine::Ref<engine::ui::Button> exit;
};

}  // namespace Vornel
