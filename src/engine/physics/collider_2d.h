#pragma once
// The one 2D collider: a circle in the object's x-y plane. 2D colliders only ever meet other 2D
// colliders, and only as triggers (OnTriggerEnter2D / OnTriggerExit2D): there are no 2D bodies, so
// two solid circles pass through each other without a callback.
#include "engine/core/component.h"
#include "engine/math/math.h"

#include <cstdint>

namespace engine {

class PhysicsWorld;

class Collider2D final : public Component {
public:
    Vector2 offset{0, 0};
    float radius = 0.5f;
    bool isTrigger = false;

    ~Collider2D() override;
    void OnEnable() override;
    void OnDisable() override;

    struct Circle {
        Vector2 center;
        float radius;
    };
    // The circle in world x-y; the radius grows with the larger of the x and y scales.
    Circle WorldCircle() const;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    uint32_t proxy_ = 0;
    uint32_t serial_ = 0;
};

}  // namespace engine
