#include "world/altar_component.h"

#include "engine/core/register.h"
#include "framework/physics_listeners.h"

namespace Vornel {

SG_TYPE(AltarComponent, engine::Component) {
    t.Field("soulsPoints", &AltarComponent::soulsPoints);
    t.Field("teleport", &AltarComponent::teleport);
}

}  // namespace Vornel
