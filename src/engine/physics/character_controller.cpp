/*
 * Moves an upright capsule through the world's solids by sliding, with a second try over ledges.
 * Move takes the shape once at the starting pose and runs Slide on translated copies, so the
 * transform is not written until the end position is settled. When the plain slide falls short,
 * Move tries up, across and down, and SupportAt judges the landing. SupportAt also sets grounded_
 * at the end, which the next Move needs before it may step. Slide and SupportAt both overwrite
 * solids_, so its contents do not outlive a call to either.
 */
#include "engine/physics/character_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/register.h"
#include "engine/log/log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kSolveIterations = 4;
constexpr float kMaxChunks = 64;
constexpr size_t kMaxPathSegments = 16;
// Ground this far below the skin still counts as standing on it.
constexpr float kGroundProbe = 0.02f;
// Surfaces this far beyond what a move can reach are left out of its planes.
constexpr float kReachMargin = 0.01f;
constexpr float kPushed = 1e-6f;

}  // namespace

// The axis is world up whatever the object's rotation, and scales lose their sign so a mirrored
// object keeps a positive size.
WorldShape CharacterController::ShapeAt(const WorldPose& pose) const {
    float across = std::fmax(std::fabs(pose.scale.x), std::fabs(pose.scale.z));
    return CapsuleAlong(pose.TransformPoint(center), vec3::up, height * std::fabs(pose.scale.y), radius * across);
}

// Least upward part of a normal that counts as ground: a 45 degree limit gives about 0.707. The
// clamp at 89 degrees keeps it above zero, or an upright wall, with normal y 0, would pass as
// ground.
float CharacterController::MinGroundY() const { return std::cos(Clamp(slopeLimit, 0.0f, 89.0f) * kDeg2Rad); }

void CharacterController::ForgetStep() {
    path_.clear();
    hits_.clear();
}

CharacterController::Support CharacterController::SupportAt(const WorldShape& shape) {
    const float reach = skinWidth + kGroundProbe;
    solids_.clear();
    world()->CollectSolids(*this, shape, reach, solids_);
    const float minGroundY = MinGroundY();
    Support s;
    for (const SolidContact& c : solids_) {
        // Walls, ceilings and contacts out of reach hold nothing up. When none remain, walkable
        // stays false and top stays at -1e30.
        if (c.contact.normal.y <= 1e-3f || c.contact.separation > reach) continue;
        s.walkable = s.walkable || c.contact.face.y >= minGroundY;
        s.top = std::fmax(s.top, c.contact.point.y);
    }
    return s;
}

CharacterController::Slid CharacterController::Slide(const WorldShape& shapeAtStart, const Vector3& start,
                                                     const Vector3& from, const Vector3& delta, float minGroundY) {
    Slid out{from};
    float length = Magnitude(delta);
    if (length < 1e-7f) return out;
    // Long moves go in pieces no longer than the radius, so the planes seen stay close to the truth.
    int chunks = static_cast<int>(std::fmin(std::fmax(std::ceil(length / std::fmax(shapeAtStart.radius, 0.05f)), 1.0f), kMaxChunks));
    // With radius 0.5 a 1.2 m move makes 3 chunks of 0.4 m. The cap of 64 wins over the radius, so
    // past 32 m the chunks grow longer.
    Vector3 step = delta / static_cast<float>(chunks);
    for (int c = 0; c < chunks; ++c) {
        Vector3 chunkStart = out.end;
        Vector3 target = out.end + step;
        for (int iteration = 0; iteration < kSolveIterations; ++iteration) {
            Vector3 wanted = target - out.end;
            float wantedLength = Magnitude(wanted);
            if (wantedLength < 1e-6f) break;
            solids_.clear();
            world()->CollectSolids(*this, shapeAtStart.Translated(out.end - start), wantedLength + skinWidth + kReachMargin,
                                  solids_);
            // planes_ follows the order of solids_, so index k below means the same contact in
            // both; skipping or sorting one alone would break that.
            planes_.clear();
            for (const SolidContact& s : solids_)
                planes_.push_back({s.contact.normal, s.contact.separation, PushDirection(s.contact.normal, minGroundY)});
            Vector3 move = SolvePlanes(wanted, planes_, skinWidth);
            bool blocked = false;
            for (size_t k = 0; k < planes_.size(); ++k) {
                if (planes_[k].pushed <= kPushed) continue;
                blocked = true;
                const SolidContact& s = solids_[k];
                float ny = s.contact.normal.y;
                // With minGroundY 0.707 a normal y of 0.9 sets Below, -0.8 sets Above and 0.3 sets
                // Sides.
                out.flags |= ny >= minGroundY ? CollisionFlags::Below
                             : ny <= -minGroundY ? CollisionFlags::Above
                                                 : CollisionFlags::Sides;
                auto same = [&](const MoveHit& h) { return h.serial == s.serial; };
                if (std::none_of(out.hits.begin(), out.hits.end(), same))
                    out.hits.push_back({s.proxy, s.serial, s.contact.point, s.contact.normal});
            }
            out.end += move;
            if (!blocked || SqrMagnitude(move) < 1e-12f) break;
        }
        if (SqrMagnitude(out.end - chunkStart) < 1e-12f) break;  // stuck: the rest would be too
    }
    return out;
}

uint32_t CharacterController::Move(const Vector3& delta) {
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y) || !std::isfinite(delta.z)) {
        log::Error("CharacterController.Move on " + gameObject().name + ": the move is not a finite vector; not moved");
        return flags_ = CollisionFlags::None;
    }
    Transform& t = transform();
    WorldPose pose = t.pose();
    const Vector3 start = pose.position;
    if (!world()) {  // no physics in this engine: nothing to collide with
        t.SetPosition(start + delta);
        grounded_ = false;
        return flags_ = CollisionFlags::None;
    }
    const WorldShape shape = ShapeAt(pose);
    const float minGroundY = MinGroundY();
    Slid result = Slide(shape, start, start, delta, minGroundY);

    // Blocked while walking on ground: try to step up, across and back down onto a ledge.
    Vector3 horizontal(delta.x, 0, delta.z);
    float wanted = Magnitude(horizontal);
    if (stepOffset > 0 && grounded_ && wanted > 1e-5f) {
        Vector3 dir = horizontal / wanted;
        // Measured along the wanted direction: 1 m into a wall at 45 degrees slides about 0.71 m
        // sideways but counts as 0.5.
        float progress = Dot(result.end - start, dir);
        if (progress < wanted - 1e-4f) {
            float rise = std::fmax(delta.y, 0.0f);
            Slid up = Slide(shape, start, start, {0, stepOffset + rise, 0}, minGroundY);
            Slid across = Slide(shape, start, up.end, horizontal, minGroundY);
            // The climb without the move's own rise, which must not be taken back: with stepOffset
            // 0.3 and delta.y 0.1, a ceiling stopping the climb at 0.25 leaves 0.15 to come down.
            float lifted = up.end.y - start.y - rise;
            // Coming down, anything facing up stops the mover where it touches, corners included.
            Slid down = Slide(shape, start, across.end, {0, -lifted + std::fmin(delta.y, 0.0f), 0}, 1e-3f);
            // The rounded bottom lands on a ledge's corner lower than the ledge's top: the top is what
            // must be low enough.
            Support landing = SupportAt(shape.Translated(down.end - start));
            float foot = std::fmin(shape.a.y, shape.b.y) - shape.radius;
            bool low = landing.top - foot <= stepOffset + skinWidth + 1e-3f;
            // The step must get further than the plain slide; otherwise that slide's end, flags
            // and hits stand and the try leaves no trace.
            if (Dot(down.end - start, dir) > progress + 1e-4f && low && landing.walkable) {
                result.end = down.end;
                result.flags = up.flags | across.flags | down.flags;
                result.hits = std::move(up.hits);
                result.hits.insert(result.hits.end(), across.hits.begin(), across.hits.end());
                result.hits.insert(result.hits.end(), down.hits.begin(), down.hits.end());
            }
        }
    }

    t.SetPosition(result.end);
    const WorldShape moved = shape.Translated(result.end - start);
    grounded_ = SupportAt(moved).walkable;
    flags_ = result.flags | (grounded_ ? CollisionFlags::Below : CollisionFlags::None);
    if (path_.size() < kMaxPathSegments) {
        path_.push_back({start, result.end});
    } else {
        // With the path full, the last segment stretches to the newest end, so the path still ends
        // where the mover is but cuts the corners between.
        path_.back().second = result.end;
    }
    for (const MoveHit& h : result.hits) {
        auto same = [&](const MoveHit& o) { return o.serial == h.serial; };
        if (std::none_of(hits_.begin(), hits_.end(), same)) hits_.push_back(h);
    }
    world()->MoverMoved(*this, moved);
    return flags_;
}

SG_TYPE(CharacterController, Collider) {
    SG_FIELD(radius);
    SG_FIELD(height);
    SG_FIELD(slopeLimit);
    SG_FIELD(stepOffset);
    SG_FIELD(skinWidth);
}

}  // namespace engine
