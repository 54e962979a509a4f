/*
 * Registers the links of a location's teleport; `player` is marked transient, unlike the other
 * three, because it is set during play.
 */
#include "world/teleport_component.h"

#include "engine/core/register.h"
#include "framework/physics_listeners.h"
#include "level/location_component.h"

namespace Vornel {

SG_TYPE(TeleportComponent, engine::Component) {
    t.Field("loc", &TeleportComponent::loc);
    t.Field("canvas", &TeleportComponent::canvas);
    t.Field("toucher", &TeleportComponent::toucher);
    t.Field("player", &TeleportComponent::player, engine::kFieldTransient);
}

}  // namespace Vornel
