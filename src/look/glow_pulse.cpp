/*
 * Swings the emission of its meshes, and optionally its own scale, on a sine wave. Start records
 * the authored values and Update multiplies those, not the current ones, so the changes do not
 * build up.
 */
#include "look/glow_pulse.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/register.h"
#include "engine/time/time.h"

#include <cmath>

namespace Vornel {

void GlowPulse::Start() {
    if (gameObject().engine().settings().headless) {
        SetEnabled(false);
        return;
    }
    for (engine::MeshRenderer* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        glowing_.push_back({engine::Ref<engine::MeshRenderer>(r), r->emission});
    restScale_ = transform().localScale();
}

void GlowPulse::Update() {
    if (period <= 0) return;
    phase_ = std::fmod(phase_ + engine::GetTime().unscaledDeltaTime / period, 1.0f);
    const float wave = std::sin(phase_ * 6.2831853f);  // -1..1
    // With amount 0.6 the factor runs from 0.4 to 1.6.
    const float k = 1 + amount * wave;
    for (const Glowing& g : glowing_)
        if (engine::MeshRenderer* r = g.renderer.Get())
            r->emission = {g.emission.r * k, g.emission.g * k, g.emission.b * k, g.emission.a};
    // The wave is shifted to 0..1 here, so a scale of 0.1 goes from 1 to 1.1 times the rest size
    // and not below it.
    if (scale != 0) transform().SetLocalScale(restScale_ * (1 + scale * 0.5f * (wave + 1)));
}

SG_TYPE(GlowPulse, engine::Component) {
    SG_FIELD(period);
    SG_FIELD(amount);
    SG_FIELD(scale);
}

}  // namespace Vornel
