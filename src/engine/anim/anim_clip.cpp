#include "engine/anim/anim_clip.h"

#include "engine/core/register.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265f;
}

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
    return 0.0f;
}

int AnimLayer::StateIndex(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

SG_STRUCT(AnimCurve) {
    t.Field("target", &AnimCurve::target);
    t.Field("channel", &AnimCurve::channel);
    t.Field("wave", &AnimCurve::wave);
    t.Field("amount", &AnimCurve::amount);
    t.Field("cycles", &AnimCurve::cycles);
    t.Field("phase", &AnimCurve::phase);
}

SG_STRUCT(AnimState) {
    t.Field("name", &AnimState::name);
    t.Field("length", &AnimState::length);
    t.Field("loop", &AnimState::loop);
    t.Field("speedParam", &AnimState::speedParam);
    t.Field("next", &AnimState::next);
    t.Field("nextFade", &AnimState::nextFade);
    t.Field("curves", &AnimState::curves);
}

SG_STRUCT(AnimTransition) {
    t.Field("from", &AnimTransition::from);
    t.Field("to", &AnimTransition::to);
    t.Field("param", &AnimTransition::param);
    t.Field("condition", &AnimTransition::condition);
    t.Field("threshold", &AnimTransition::threshold);
    t.Field("fade", &AnimTransition::fade);
}

SG_STRUCT(AnimLayer) {
    t.Field("name", &AnimLayer::name);
    t.Field("defaultState", &AnimLayer::defaultState);
    t.Field("states", &AnimLayer::states);
    t.Field("transitions", &AnimLayer::transitions);
}

}  // namespace engine
