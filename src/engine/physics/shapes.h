#pragma once
// Collider shapes in world space and the geometry between them.
//
// Two kinds are enough for every collider: "round" shapes are the points within `radius` of the
// segment a-b (a sphere is a segment of length 0, a capsule a longer one) and boxes are oriented
// boxes. Contacts between two round shapes or a round shape and a box give a separation and a
// normal (what the character mover needs); box against box only answers whether they overlap,
// since boxes never move by themselves.
#include "engine/compat/bit_cast.h"
#include "engine/math/math.h"

#include <cstdint>

namespace engine {

struct Aabb {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
    bool Contains(const Aabb& o) const {
        return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && o.max.x <= max.x && o.max.y <= max.y &&
               o.max.z <= max.z;
    }
    Aabb Fattened(float margin) const { return {min - Vector3(margin), max + Vector3(margin)}; }
    Aabb Merged(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
    Aabb Translated(const Vector3& d) const { return {min + d, max + d}; }
};

enum class ShapeKind : uint8_t { Round, Box };

struct WorldShape {
    ShapeKind kind = ShapeKind::Round;
    // Round: the segment and the radius around it.
    Vector3 a{0, 0, 0};
    Vector3 b{0, 0, 0};
    float radius = 0;
    // Box: centre, unit axes as columns, half extents along them.
    Vector3 center{0, 0, 0};
    glm::mat3 axes{1.0f};
    Vector3 half{0, 0, 0};

    bool operator==(const WorldShape&) const = default;

    static WorldShape Sphere(const Vector3& c, float r);
    static WorldShape Capsule(const Vector3& a, const Vector3& b, float r);
    static WorldShape Box(const Vector3& c, const Quaternion& rotation, const Vector3& half);

    Aabb Bounds() const;
    WorldShape Translated(const Vector3& d) const;
};

// What a collider's world shape is made of besides its object's pose: while these and the pose stay
// as they were, so does the shape.
struct ShapeParams {
    Vector3 center{0, 0, 0};
    Vector3 size{0, 0, 0};
    int direction = 0;
};

// Bit for bit, so a field written with the value it had is no change, and a NaN is.
inline bool SameParams(const ShapeParams& a, const ShapeParams& b) {
    // Field by field: the values were just stored one by one, and wider loads would wait for them.
    auto same = [](float x, float y) { return compat::bit_cast<uint32_t>(x) == compat::bit_cast<uint32_t>(y); };
    return same(a.center.x, b.center.x) && same(a.center.y, b.center.y) && same(a.center.z, b.center.z) &&
           same(a.size.x, b.size.x) && same(a.size.y, b.size.y) && same(a.size.z, b.size.z) && a.direction == b.direction;
}

// How `a` touches `b`: `normal` points from b towards a, `separation` is the gap along it
// (negative when they overlap), `point` lies on b's surface. `face` is the normal of b's surface
// there; at a box's edge or corner, of the face there that points most upwards, so that standing on
// the corner of a flat ledge is standing on flat ground.
struct ShapeContact {
    float separation = 0;
    Vector3 normal{0, 1, 0};
    Vector3 point{0, 0, 0};
    Vector3 face{0, 1, 0};
};

// `a` must be round; `b` is either kind.
ShapeContact Contact(const WorldShape& a, const WorldShape& b);
bool Overlap(const WorldShape& a, const WorldShape& b);

// The first surface along a ray with a unit direction, within maxDistance. A shape that contains
// the origin is not hit (the ray starts inside it).
bool Raycast(const WorldShape& s, const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
             Vector3& normal);

// --- building blocks, exposed for tests ---
// Closest points of segments p1-q1 and p2-q2: parameters s and t in [0, 1].
void ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, float& s,
                           float& t);
// Parameter in [0, 1] of the point of segment a + t·d closest to the box [-half, half], and the
// squared distance there. Exact: the squared distance is a convex piecewise quadratic in t.
float ClosestSegmentBoxLocal(const Vector3& a, const Vector3& d, const Vector3& half, float& t);

}  // namespace engine
