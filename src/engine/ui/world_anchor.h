#pragma once
// Pins an interface element over a point of the world: each layout puts its pivot at the camera's
// screen point of the target's position plus `worldOffset`, and anchoredPosition then acts as an
// offset from there (so rising and tweened texts keep working). Hidden while the point is behind
// the camera. Needs the interface module's world-to-screen hook; without one it stays where its
// anchors put it.
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine::ui {

class WorldAnchor : public Component {
public:
    Ref<Transform> target;  // none: worldOffset is the world point itself
    Vector3 worldOffset{0, 0, 0};

    Vector3 WorldPoint() const;
};

}  // namespace engine::ui
