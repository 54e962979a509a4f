#pragma once
// The standard easing curves: f(0) = 0 and f(1) = 1 exactly; back and elastic overshoot in
// between. "In" curves start slow, "Out" curves end slow, "InOut" do both. Every tween eases with
// kDefaultEase unless told otherwise.
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kLastEase = Ease::InOutBounce;

// Quick start, soft stop: what an unconfigured move, fade or fill should look like.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value of t; t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

std::string_view EaseName(Ease ease);

}  // namespace engine
