/*
 * Keeps a 2D circle registered with the physics world while it is enabled and works out its place
 * in world x-y.
 */
#include "engine/physics/collider_2d.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/physics/physics_world.h"
#include "engine/core/world_pose.h"

#include <algorithm>
#include <cmath>

namespace engine {

Collider2D::~Collider2D() {
    if (world_) world_->Unregister(*this);
}

void Collider2D::OnEnable() {
    if (auto* world = Engine::Get().GetModule<PhysicsWorld>()) world->Register(*this);
}

void Collider2D::OnDisable() {
    if (world_) world_->Unregister(*this);
}

Collider2D::Circle Collider2D::WorldCircle() const {
    WorldPose pose = transform().pose();
    // The offset goes through the whole pose at local z 0 and the resulting z is dropped. Radius
    // 0.5 at scale (2, -3, 1) becomes 1.5.
    Vector3 p = pose.TransformPoint(Vector3(offset, 0));
    return {{p.x, p.y}, std::max(radius, 0.0f) * std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y))};
}

SG_TYPE(Collider2D, Component) {
    SG_FIELD(offset);
    SG_FIELD(radius);
    SG_FIELD(isTrigger);
}

}  // namespace engine
