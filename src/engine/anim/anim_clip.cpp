/*
 * Computes the wave values that shape animation curves, looks states up by name, and registers the
 * fields of the authored animation structs.
 */
#include "engine/anim/anim_clip.h"

#include "engine/core/register.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265f;
}

// Only Sine and Bounce use cycles and phase; Pulse, Ramp and Sweep clamp s instead. Ramp at s =
// 0.25 gives 0.0625 * 2.5 = 0.156, a slow start.
float AnimCurve::Weight(float s) const {
    switch (wave) {
        case AnimWave::Constant: return 1.0f;
        case AnimWave::Sine: return std::sin(2 * kPi * (cycles * s + phase));
        case AnimWave::Bounce: return std::fabs(std::sin(kPi * (cycles * s + phase)));
        case AnimWave::Pulse: return std::sin(kPi * Clamp01(s));
        case AnimWave::Ramp: {
            float k = Clamp01(s);
            return k * k * (3 - 2 * k);
        }
        case AnimWave::Sweep: return -std::cos(kPi * Clamp01(s));
    }
    // Reached only by a value outside the enum, which then adds no offset.
    return 0.0f;
}

// With duplicate names the first state wins; -1 means no match.
int AnimLayer::StateIndex(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

SG_STRUCT(AnimCurve) {
    SG_FIELD(target);
    SG_FIELD(channel);
    SG_FIELD(wave);
    SG_FIELD(amount);
    SG_FIELD(cycles);
    SG_FIELD(phase);
}

SG_STRUCT(AnimState) {
    SG_FIELD(name);
    SG_FIELD(length);
    SG_FIELD(loop);
    SG_FIELD(speedParam);
    SG_FIELD(next);
    SG_FIELD(nextFade);
    SG_FIELD(curves);
}

SG_STRUCT(AnimTransition) {
    SG_FIELD(from);
    SG_FIELD(to);
    SG_FIELD(param);
    SG_FIELD(condition);
    SG_FIELD(threshold);
    SG_FIELD(fade);
}

SG_STRUCT(AnimLayer) {
    SG_FIELD(name);
    SG_FIELD(defaultState);
    SG_FIELD(states);
    SG_FIELD(transitions);
}

}  // namespace engine
