#include "progression/weapon_shop_screen.h"

#include "engine/core/register.h"
#include "engine/ui/button.h"
#include "progression/weapon_button.h"

namespace Vornel {

SG_TYPE(WeaponShopScreen, engine::Component) {
    t.Field("swordButton", &WeaponShopScreen::swordButton);
    t.Field("axeButton", &WeaponShopScreen::axeButton);
    t.Field("hummerButton", &WeaponShopScreen::hummerButton);
    t.Field("exit", &WeaponShopScreen::exit);
}

}  // namespace Vornel
