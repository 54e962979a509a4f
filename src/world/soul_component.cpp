/*
 * Makes a soul flash: its scale jumps to 3 at once, then eases to 0.8 within a second.
 */
#include "world/soul_component.h"

#include "engine/core/register.h"
#include "engine/tween/tween_manager.h"

namespace Vornel {

void SoulComponent::SoulBlink() {
    transform().SetLocalScale(engine::Vector3(3));
    engine::Tweens().ScaleTo(transform(), 0.8f, 1);
}

SG_TYPE(SoulComponent, engine::Component) {}

}  // namespace Vornel
