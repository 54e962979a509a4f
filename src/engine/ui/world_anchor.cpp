/*
 * Adds the target's position, or the world origin when there is no target, to worldOffset.
 */
#include "engine/ui/world_anchor.h"

#include "engine/core/register.h"

namespace engine::ui {

Vector3 WorldAnchor::WorldPoint() const {
    Transform* t = target.Get();
    return (t ? t->position() : Vector3{0, 0, 0}) + worldOffset;
}

SG_TYPE(WorldAnchor, Component) {
    SG_FIELD(target);
    SG_FIELD(worldOffset);
}

}  // namespace engine::ui
