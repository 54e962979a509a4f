#pragma once
// A transform's world position, rotation and scale in one walk up the parent chain; cheaper than
// the matrices, which matters when every collider is read at every step.
#include "engine/core/transform.h"

#include <cmath>

namespace engine {

struct WorldPose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};

    Vector3 TransformPoint(const Vector3& local) const { return position + rotation * (scale * local); }
    float MaxScale() const { return std::fmax(std::fabs(scale.x), std::fmax(std::fabs(scale.y), std::fabs(scale.z))); }
};

inline WorldPose PoseOf(const Transform& t) {
    WorldPose p{t.localPosition, t.localRotation, t.localScale};
    for (const Transform* parent = t.parent(); parent; parent = parent->parent()) {
        p.position = parent->localPosition + parent->localRotation * (parent->localScale * p.position);
        p.rotation = parent->localRotation * p.rotation;
        p.scale = parent->localScale * p.scale;
    }
    return p;
}

}  // namespace engine
