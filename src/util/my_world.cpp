// My: visibility, ray casts through the screen, component lists and placement on the level.
#include "util/my.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <array>

namespace Vornel {

namespace {

// An axis-aligned box. Grow can only widen it, so it has to be seeded with a real point first;
// growing the default box would always include the origin.
struct Box {
    My::Vector3 min{0, 0, 0}, max{0, 0, 0};
    void Grow(const My::Vector3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

// The mesh's local bounds, taken once per kind from its vertices.
const Box& LocalBounds(engine::MeshKind kind) {
    // Filled on the first call and reused afterwards. Each mesh kind needs at least one vertex,
    // since front() seeds the box.
    static const std::array<Box, engine::kMeshKindCount> boxes = [] {
        std::array<Box, engine::kMeshKindCount> out;
        for (int k = 0; k < engine::kMeshKindCount; ++k) {
            const auto& vertices = engine::PrimitiveMesh(static_cast<engine::MeshKind>(k)).vertices;
            Box b{vertices.front().position, vertices.front().position};
            for (const auto& v : vertices) b.Grow(v.position);
            out[static_cast<size_t>(k)] = b;
        }
        return out;
    }();
    return boxes[static_cast<size_t>(kind)];
}

Box WorldBounds(const engine::MeshRenderer& r) {
    const Box& local = LocalBounds(r.mesh);
    const engine::Matrix4 m = r.transform().localToWorldMatrix();
    Box out;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose min or max for x, y and z: i = 5 takes max.x, min.y and
        // max.z. All eight corners are needed because after a rotation any of them can be the
        // outermost.
        My::Vector3 corner{i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                           i & 4 ? local.max.z : local.min.z};
        My::Vector3 p = engine::TransformPoint(m, corner);
        if (i == 0)
            out = {p, p};
        else
            out.Grow(p);
    }
    return out;
}

// The box against the six planes of the view volume (taken from the clip matrix's rows): visible
// unless wholly outside one plane. Boxes near the volume's corners may pass; that errs on visible.
bool Intersects(const engine::Camera& cam, const Box& box) {
    const engine::Matrix4 clip = cam.projectionMatrix() * cam.worldToCameraMatrix();
    // The matrix is indexed column first, so a row is gathered from the same element of all four
    // columns.
    auto row = [&](int i) { return engine::Vector4(clip[0][i], clip[1][i], clip[2][i], clip[3][i]); };
    const engine::Vector4 w = row(3);
    // A point is inside when its clip x, y and z lie between -w and w. Written as w + x >= 0 and w
    // - x >= 0, each plane has its positive side facing inwards.
    const engine::Vector4 planes[6] = {w + row(0), w - row(0), w + row(1), w - row(1), w + row(2), w - row(2)};
    for (const engine::Vector4& p : planes) {
        // Picks the corner that lies furthest towards the plane's inner side; if even that one is
        // outside, the whole box is.
        My::Vector3 far{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                        p.z >= 0 ? box.max.z : box.min.z};
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
    }
    return true;
}

}  // namespace

// A renderer on the target itself decides alone, without its children. Otherwise one box around
// the target's position and all the renderers found is tested, including the empty space between
// them; with no renderer it shrinks to a single point. A null cam means the main camera, and
// without one the answer is false.
bool My::IsVisible(const GameObject& target, const engine::Camera* cam) {
    if (!cam) cam = engine::Camera::main();
    if (!cam) return false;
    if (const auto* own = target.GetComponent<engine::MeshRenderer>()) return Intersects(*cam, WorldBounds(*own));
    const Vector3 position = target.transform().position();
    Box box{position, position};
    for (const engine::MeshRenderer* r : target.GetComponentsInChildren<engine::MeshRenderer>()) {
        Box b = WorldBounds(*r);
        box.Grow(b.min);
        box.Grow(b.max);
    }
    return Intersects(*cam, box);
}

My::GameObject* My::RayCast(const engine::Camera* cam, Vector2 screenPoint, Vector3& point) {
    // Set before the early returns, so point holds kNoHit after each kind of miss.
    point = kNoHit;
    engine::PhysicsWorld* world = engine::GetPhysics();
    if (!cam || !world) return nullptr;
    // From the near plane, along the line the screen point stands for (perspective or orthographic).
    const Vector3 origin = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, cam->nearClipPlane});
    // A second point one unit deeper on the same screen position gives the ray its direction.
    const Vector3 beyond = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, cam->nearClipPlane + 1});
    engine::RaycastHit hit;
    if (!world->Raycast(origin, engine::Normalized(beyond - origin), hit)) return nullptr;
    point = hit.point;
    return &hit.collider->gameObject();
}

My::GameObject* My::RayCast() {
    Vector3 point;
    return RayCast(point);
}

My::GameObject* My::RayCast(const engine::Camera& Cam) {
    Vector3 point;
    return RayCast(&Cam, engine::GetInput().pointerPosition(), point);
}

My::GameObject* My::RayCast(Vector2 ScreenPoint) {
    Vector3 point;
    return RayCast(ScreenPoint, point);
}

My::GameObject* My::RayCast(Vector3& point) {
    // The main camera may be null here; the full overload then returns nullptr with point at
    // kNoHit.
    return RayCast(engine::Camera::main(), engine::GetInput().pointerPosition(), point);
}

My::GameObject* My::RayCast(Vector2 ScreenPoint, Vector3& point) {
    return RayCast(engine::Camera::main(), ScreenPoint, point);
}

std::vector<engine::Collider*> My::GetRigidBodyRecursively(GameObject& obj) {
    return obj.GetComponentsInChildren<engine::Collider>(true);
}

std::vector<engine::MeshRenderer*> My::GetMeshRendererRecursively(GameObject& obj) {
    return obj.GetComponentsInChildren<engine::MeshRenderer>(true);
}

My::Transform& My::PlaceOnLevel(Transform& transform, uint32_t TerrainMask, float Range, float NormalHeight,
                                bool SetHeight, bool SetAngles) {
    Vector3 position = transform.position();
    engine::RaycastHit hit;
    engine::PhysicsWorld* world = engine::GetPhysics();
    // The ray starts Range above the object and runs 2 * Range down: at y = 3 with Range 10 it
    // searches from 13 to -7. On a miss the height becomes NormalHeight whatever SetHeight says,
    // and the rotation stays.
    if (!world || !world->Raycast(position + engine::vec3::up * Range, -engine::vec3::up, hit, 2 * Range, TerrainMask)) {
        position.y = NormalHeight;
        transform.SetPosition(position);
        return transform;
    }
    if (SetAngles) {
        // Keep the heading, projected onto the surface, with the surface's normal as up.
        const Vector3 n = hit.normal;
        const Vector3 f = transform.forward();
        // Removing the part of f along n leaves the direction within the surface: n (0, 1, 0) and
        // f (0, 0.6, 0.8) give (0, 0, 0.8).
        Vector3 along = f - n * engine::Dot(n, f);
        // When forward points along the normal, almost nothing is left to give a heading, so the
        // old rotation is kept.
        if (engine::Magnitude(along) > 1e-6f) transform.SetRotation(engine::LookRotation(along, n));
    }
    // Only y comes from the hit; x and z stay as they were.
    if (SetHeight) {
        position.y = hit.point.y;
        transform.SetPosition(position);
    }
    return transform;
}

}  // namespace Vornel
