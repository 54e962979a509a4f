/*
 * Starts a gate's slide by handing a local-space move to the tween manager, and lets it start only
 * once per component.
 */
#include "level/gate_animation.h"

#include "engine/core/register.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"

namespace Vornel {

void GateAnimation::Play() {
    // The target is measured from the current position, so a second run would slide further: y 0
    // to -3, then to -6.
    if (played_) return;
    played_ = true;
    engine::Transform& t = transform();
    engine::Tweens().MoveLocalTo(t, t.localPosition() + offset, duration).SetEase(engine::Ease::OutCubic);
}

SG_TYPE(GateAnimation, engine::Component) {
    SG_FIELD(offset);
    SG_FIELD(duration);
}

}  // namespace Vornel
