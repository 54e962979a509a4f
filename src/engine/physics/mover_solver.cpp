/*
 * Finds an allowed move by correcting the wanted one plane by plane, in passes that stop when the
 * corrections become tiny or the pass limit is reached. SolvePlanes tries the planes' own push
 * directions first and starts over from the wanted move along the normals if a gap is still too
 * small. That second try overwrites `push` in the caller's planes.
 */
#include "engine/physics/mover_solver.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kIterations = 24;
constexpr float kTolerance = 1e-5f;

Vector3 Relax(const Vector3& wanted, std::span<CollisionPlane> planes, float gap) {
    Vector3 move = wanted;
    for (CollisionPlane& p : planes) p.pushed = 0;
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        float total = 0;
        for (CollisionPlane& p : planes) {
            float along = Dot(p.normal, p.push);
            // A push almost parallel to the surface cannot widen the gap, and dividing by `along`
            // would blow up.
            if (along <= 1e-4f) continue;
            float violation = gap - (p.separation + Dot(p.normal, move));
            // Clamping the running sum, not the single correction, lets a later pass take back an
            // earlier push without ever pulling. Separation 0.1, wanted y -0.5 and gap 0.02 on
            // flat ground push 0.42 up, so the move ends at y -0.08.
            float pushed = std::max(0.0f, p.pushed + violation / along);
            float change = pushed - p.pushed;
            if (change == 0) continue;
            move += p.push * change;
            p.pushed = pushed;
            total += std::fabs(change);
        }
        if (total < kTolerance) break;
    }
    return move;
}

bool Satisfied(const Vector3& move, std::span<const CollisionPlane> planes, float gap) {
    for (const CollisionPlane& p : planes)
        if (p.separation + Dot(p.normal, move) < gap - 1e-3f) return false;
    return true;
}

}  // namespace

Vector3 PushDirection(const Vector3& normal, float minGroundY) {
    if (normal.y >= minGroundY) return vec3::up;
    if (normal.y > 0) {
        // With a limit of 0.707, normal (0.8, 0.6, 0) is too steep and pushes along (1, 0, 0).
        Vector3 side = Normalized(Vector3(normal.x, 0, normal.z));
        if (SqrMagnitude(side) > 0) return side;
    }
    return normal;
}

Vector3 SolvePlanes(const Vector3& wanted, std::span<CollisionPlane> planes, float gap) {
    Vector3 move = Relax(wanted, planes, gap);
    if (Satisfied(move, planes, gap)) return move;
    // Pushes along the normals always converge (each step projects onto one half-space).
    for (CollisionPlane& p : planes) p.push = p.normal;
    return Relax(wanted, planes, gap);
}

}  // namespace engine
