/*
 * Scales its object each frame to the diameter of the sphere collider on its parent, plus a small
 * sine swell. The radius is read anew every time; without a parent or sphere the scale is left as
 * it is.
 */
#include "look/reach_ring.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/register.h"
#include "engine/physics/collider.h"
#include "engine/time/time.h"

#include <cmath>

namespace Vornel {

void ReachRing::Start() {
    if (gameObject().engine().settings().headless) SetEnabled(false);
}

void ReachRing::Update() {
    const engine::Transform* parent = transform().parent();
    const auto* sphere = parent ? parent->GetComponent<engine::SphereCollider>() : nullptr;
    if (!sphere) return;
    if (period > 0) phase_ = std::fmod(phase_ + engine::GetTime().unscaledDeltaTime / period, 1.0f);
    // With radius 3 and breath 0.04, d runs from 6 to 6.24, so the ring does not show less than
    // the true reach.
    const float d = 2 * sphere->radius * (1 + breath * 0.5f * (1 + std::sin(phase_ * 6.2831853f)));
    transform().SetLocalScale({d, transform().localScale().y, d});
}

SG_TYPE(ReachRing, engine::Component) {
    SG_FIELD(period);
    SG_FIELD(breath);
}

}  // namespace Vornel
