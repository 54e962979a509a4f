/*
 * Registers the shop's cards and exit button as fields; WeaponSystem wires them and shows the
 * screen.
 */
#include "progression/weapon_shop_screen.h"

#include "engine/core/register.h"
#include "engine/ui/button.h"
#include "progression/weapon_button.h"

namespace Vornel {

SG_TYPE(WeaponShopScreen, engine::Component) {
    SG_FIELD(swordButton);
    SG_FIELD(axeButton);
    SG_FIELD(hummerButton);
    SG_FIELD(exit);
}

}  // namespace Vornel
