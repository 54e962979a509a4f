/*
 * Registers the weapon component and its slash effect with the engine.
 */
#include "player/weapon_component.h"

#include "engine/core/register.h"

namespace Vornel {

SG_TYPE(WeaponComponent, engine::Component) {
    SG_FIELD(slashEffect);
}

}  // namespace Vornel
