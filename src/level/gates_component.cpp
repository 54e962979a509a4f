/*
 * Opens a gate once: the flag turns later calls away, and the blocker goes inactive at once,
 * without waiting for the slide to end.
 */
#include "level/gates_component.h"

#include "engine/core/register.h"
#include "level/gate_animation.h"
#include "level/location_component.h"

namespace Vornel {

void GatesComponent::Open() {
    if (opened) return;
    if (anim) anim->Play();
    opened = true;
    if (blocker) blocker->SetActive(false);
}

SG_TYPE(GatesComponent, engine::Component) {
    SG_FIELD(locationNumber);
    SG_FIELD(anim);
    SG_FIELD(blocker);
    SG_FIELD(location);
    SG_FIELD(opened, engine::kFieldTransient);
}

}  // namespace Vornel
