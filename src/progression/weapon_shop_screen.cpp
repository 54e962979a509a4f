/*
 * Registers the three family cards and the exit button as required fields; WeaponSystem and its
 * base wire and fill them.
 */
#include "progression/weapon_shop_screen.h"

#include "engine/core/register.h"
#include "engine/ui/button.h"
#include "progression/weapon_button.h"

namespace Vornel {

SG_TYPE(WeaponShopScreen, engine::Component) {
    SG_FIELD(swordButton, engine::kFieldRequired);
    SG_FIELD(axeButton, engine::kFieldRequired);
    SG_FIELD(hummerButton, engine::kFieldRequired);
    SG_FIELD(exit, engine::kFieldRequired);
}

}  // namespace Vornel
