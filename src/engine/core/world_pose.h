#pragma once
// A transform's world position, rotation and scale, composed without matrices: cheaper than them,
// which matters when every collider is read at every step.
#include "engine/math/math.h"

#include <cmath>

namespace engine {

struct WorldPose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};

    Vector3 TransformPoint(const Vector3& local) const { return position + rotation * (scale * local); }
    float MaxScale() const { return std::fmax(std::fabs(scale.x), std::fmax(std::fabs(scale.y), std::fabs(scale.z))); }
};

}  // namespace engine
