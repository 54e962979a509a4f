#pragma once
// The character mover's core, a pure function over collision planes.
//
// Each solid surface near the mover becomes a plane: its normal (from the surface towards the
// mover) and the gap to it now. A convex obstacle lies wholly behind the plane through its closest
// point, so a move that keeps every gap at least `gap` cannot enter any obstacle, nor pass through
// one on the way (the set of such moves is convex and contains the start). The solver finds the
// move closest to the wanted one: projected Gauss-Seidel over the planes, each plane pushing only
// along its own push direction and never pulling.
//
// Push directions carry the mover's rules: ground it may stand on holds it up vertically (so it
// walks up walkable slopes without losing speed and does not slide down them), a slope too steep
// pushes only sideways (it cannot be climbed), and walls and ceilings push along their normals.
#include "engine/math/math.h"

#include <span>

namespace engine {

struct CollisionPlane {
    Vector3 normal{0, 1, 0};  // unit, from the surface towards the mover
    float separation = 0;     // gap along the normal now; negative when overlapping
    Vector3 push{0, 1, 0};    // the direction the solver may move the mover to keep this plane
    float pushed = 0;         // out: how far the solver moved along `push` for this plane
};

// Push direction for a surface normal; `minGroundY` is cos(slope limit).
Vector3 PushDirection(const Vector3& normal, float minGroundY);

// The move nearest `wanted` that keeps `separation + normal·move >= gap` for every plane. When the
// push directions cannot satisfy all planes together it falls back to pushing along the normals.
Vector3 SolvePlanes(const Vector3& wanted, std::span<CollisionPlane> planes, float gap);

}  // namespace engine
