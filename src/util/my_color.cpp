// My: colour helpers.
#include "util/my.h"

namespace Vornel {

// Scales all four channels, alpha included, so that the largest of r, g and b becomes 1: {0.5,
// 0.25, 0, 1} has k = 2 and gives {1, 0.5, 0, 2}.
My::Color My::MaxColor(const Color& color) {
    float m = std::max({color.r, color.g, color.b});
    if (!(m > 0.0f)) return color;  // black has no brightest channel to scale to 1
    float k = 1.0f / m;
    return {color.r * k, color.g * k, color.b * k, color.a * k};
}

// Percent 0 gives pure red and 1 pure green for a positive power; an even {0.5, 0.5, 0} is lifted
// by MaxColor to full yellow.
My::Color My::GreenRed(float percent, float power) {
    float p = std::pow(percent, power);
    return MaxColor({1.0f - p, p, 0.0f, 1.0f});
}

My::Color My::ColorLerp(const Color& startColor, const Color& targetColor, float percent, engine::Ease ease) {
    float e = Ease(percent, ease);
    auto mix = [e](float s, float t) { return e * s / 2.0f + (1.0f - e) * t / 2.0f; };
    return MaxColor({mix(startColor.r, targetColor.r), mix(startColor.g, targetColor.g),
                     mix(startColor.b, targetColor.b), mix(startColor.a, targetColor.a)});
}

}  // namespace Vornel
