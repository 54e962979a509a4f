/*
 * Registers the altar component's two fields: the soul places and the teleport.
 */
#include "world/altar_component.h"

#include "engine/core/register.h"
#include "framework/physics_listeners.h"

namespace Vornel {

SG_TYPE(AltarComponent, engine::Component) {
    SG_FIELD(soulsPoints);
    SG_FIELD(teleport);
}

}  // namespace Vornel
