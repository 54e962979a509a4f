/*
 * Places sphere, box and capsule colliders in world space and ties their stay in the physics world
 * to being enabled. OnEnable registers with the engine's PhysicsWorld, and without one the
 * collider simply stays out; OnDisable and the destructor unregister if world_ is set.
 */
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

namespace engine {

Collider::~Collider() {
    if (world_) world_->Unregister(*this);
}

void Collider::OnEnable() {
    if (auto* world = Engine::Get().GetModule<PhysicsWorld>()) world->Register(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

WorldShape Collider::WorldShapeNow() const { return ShapeAt(transform().pose()); }

// The segment runs between the cap centres: height 2 and radius 0.5 give ends 0.5 either side of
// the centre. A height below twice the radius leaves a sphere of that radius. `axis` must have
// unit length.
WorldShape CapsuleAlong(const Vector3& center, const Vector3& axis, float height, float radius) {
    radius = std::max(radius, 0.0f);
    float half = std::max(height * 0.5f - radius, 0.0f);
    return WorldShape::Capsule(center - axis * half, center + axis * half, radius);
}

WorldShape SphereCollider::ShapeAt(const WorldPose& pose) const {
    return WorldShape::Sphere(pose.TransformPoint(center), std::max(radius, 0.0f) * pose.MaxScale());
}

WorldShape BoxCollider::ShapeAt(const WorldPose& pose) const {
    // Half extents, kept positive under mirroring: size (1, 2, 1) at scale (2, -1, 1) gives (1, 1,
    // 0.5).
    return WorldShape::Box(pose.TransformPoint(center), pose.rotation, glm::abs(pose.scale * size) * 0.5f);
}

WorldShape CapsuleCollider::ShapeAt(const WorldPose& pose) const {
    // Keeps the index into the vectors in range; a direction of 5 acts as 2.
    int axis = std::clamp(direction, 0, 2);
    Vector3 local(0);
    local[axis] = 1;
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, std::fabs(pose.scale[i]));
    return CapsuleAlong(pose.TransformPoint(center), pose.rotation * local, height * std::fabs(pose.scale[axis]),
                        radius * across);
}

GameObject& Collision::gameObject() const { return collider->gameObject(); }
Transform& Collision::transform() const { return collider->transform(); }

SG_TYPE(Collider, Component) {
    SG_FIELD(center);
    SG_FIELD(isTrigger);
}
SG_TYPE(SphereCollider, Collider) { SG_FIELD(radius); }
SG_TYPE(BoxCollider, Collider) { SG_FIELD(size); }
SG_TYPE(CapsuleCollider, Collider) {
    SG_FIELD(radius);
    SG_FIELD(height);
    SG_FIELD(direction);
}

}  // namespace engine
