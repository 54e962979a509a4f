#pragma once
// Colliders: sphere, box and capsule volumes that follow their object's world pose, scale included.
// A collider is in the physics world while it is active and enabled (it joins in OnEnable and leaves
// in OnDisable, which also runs before OnDestroy); leaving ends its contacts without exit callbacks.
// Its object's `layer` picks its row of the layer collision matrix.
//
// A solid collider blocks character movers; a trigger (`isTrigger`) blocks nothing and reports
// what overlaps it. Colliders without a mover never collide with each other: there are no rigid
// bodies, so solid contacts always involve a CharacterController.
#include "engine/core/component.h"
#include "engine/physics/shapes.h"
#include "engine/core/world_pose.h"

#include <cstdint>

namespace engine {

class PhysicsWorld;

class Collider : public Component {
public:
    // Offset of the shape in the object's local frame.
    Vector3 center{0, 0, 0};
    bool isTrigger = false;

    ~Collider() override;

    void OnEnable() final;
    void OnDisable() final;

    // The shape in world space for the object at `pose`.
    virtual WorldShape ShapeAt(const WorldPose& pose) const = 0;
    virtual ShapeParams Params() const = 0;
    WorldShape WorldShapeNow() const;
    bool inWorld() const { return world_ != nullptr; }

protected:
    PhysicsWorld* world() const { return world_; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    uint32_t proxy_ = 0;
    uint32_t serial_ = 0;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    // The radius grows with the largest scale axis.
    WorldShape ShapeAt(const WorldPose& pose) const override;
    ShapeParams Params() const override { return {center, {radius, 0, 0}, 0}; }
};

class BoxCollider final : public Collider {
public:
    Vector3 size{1, 1, 1};
    WorldShape ShapeAt(const WorldPose& pose) const override;
    ShapeParams Params() const override { return {center, size, 0}; }
};

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    // Whole length, caps included.
    float height = 2.0f;
    // Local axis of the length: 0 = x, 1 = y, 2 = z.
    int direction = 1;
    WorldShape ShapeAt(const WorldPose& pose) const override;
    ShapeParams Params() const override { return {center, {radius, height, 0}, direction}; }
};

// A solid contact as its two objects receive it.
struct Collision {
    Collider* collider = nullptr;  // the other collider
    Vector3 point{0, 0, 0};        // where they touch
    Vector3 normal{0, 1, 0};       // from the other collider towards the receiver

    GameObject& gameObject() const;
    Transform& transform() const;
};

// Capsule of `height` (caps included) along `axis`, the radius grown with the largest of the other
// two scale components.
WorldShape CapsuleAlong(const Vector3& center, const Vector3& axis, float height, float radius);

}  // namespace engine
