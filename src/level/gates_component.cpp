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
    t.Field("locationNumber", &GatesComponent::locationNumber);
    t.Field("anim", &GatesComponent::anim);
    t.Field("blocker", &GatesComponent::blocker);
    t.Field("location", &GatesComponent::location);
    t.Field("opened", &GatesComponent::opened, engine::kFieldTransient);
}

}  // namespace Vornel
