#pragma once
// A colour gradient over [0, 1]: colour keys and alpha keys, each blended linearly between the
// keys around t and held beyond the first and last. No colour keys reads white, no alpha keys 1.
#include "engine/math/math.h"

#include <vector>

namespace engine {

struct GradientColorKey {
    using AuthoredStruct = void;
    Color color = Color::White();
    float time = 0;
};

struct GradientAlphaKey {
    using AuthoredStruct = void;
    float alpha = 1;
    float time = 0;
};

struct Gradient {
    using AuthoredStruct = void;
    std::vector<GradientColorKey> colorKeys;  // any order
    std::vector<GradientAlphaKey> alphaKeys;

    Color Evaluate(float t) const;
};

}  // namespace engine
