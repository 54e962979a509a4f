#pragma once
// The character mover: an upright capsule moved only by Move, which slides it along solid colliders
// (walls, gate blockers, other movers, the ground), climbs ledges up to `stepOffset`, treats surfaces
// steeper than `slopeLimit` as walls and reports whether the move ended on ground.
//
// It is a solid collider of its own: other movers slide along it and triggers see it. Switched off
// (disabled, or its object inactive) it is out of the world: Move does nothing and it blocks nobody.
// Writing its transform moves it without collision, as a teleport.
//
// Solid contacts: while a mover touches a solid collider (within skinWidth and a hair) both objects
// get OnCollisionEnter, and OnCollisionExit once they part; a Move that pushed the mover into
// something and away again before the step still gives the pair a begin and an end.
#include "engine/physics/collider.h"
#include "engine/physics/mover_solver.h"
#include "engine/physics/physics_world.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

struct CollisionFlags {
    enum : uint32_t { None = 0, Sides = 1u << 0, Above = 1u << 1, Below = 1u << 2 };
};

class CharacterController final : public Collider {
public:
    float radius = 0.5f;  // metres, grown with the larger of the x and z scales
    float height = 2.0f;  // metres, caps included, grown with the y scale
    float slopeLimit = 45.0f;  // degrees: steeper surfaces are walls
    float stepOffset = 0.3f;   // metres: ledges up to this height are stepped onto
    float skinWidth = 0.02f;   // metres: the gap kept from solid surfaces

    // Moves by `delta` and returns the CollisionFlags of the move (Below when it ended on ground).
    uint32_t Move(const Vector3& delta);
    bool isGrounded() const { return grounded_; }
    uint32_t collisionFlags() const { return flags_; }

    WorldShape ShapeAt(const WorldPose& pose) const override;
    ShapeParams Params() const override { return {center, {radius, height, 0}, 0}; }

private:
    friend class PhysicsWorld;
    struct MoveHit {
        uint32_t proxy;
        uint32_t serial;
        Vector3 point;
        Vector3 normal;
    };
    struct Slid {
        Vector3 end;
        uint32_t flags = CollisionFlags::None;
        std::vector<MoveHit> hits;
    };
    // Slides the shape (given at `start`) from `from` by `delta`; surfaces with a normal at least
    // `minGroundY` upwards hold it up vertically.
    Slid Slide(const WorldShape& shapeAtStart, const Vector3& start, const Vector3& from, const Vector3& delta,
               float minGroundY);
    struct Support {
        bool walkable = false;  // standing on ground within the slope limit
        float top = -1e30f;     // highest point holding the mover up
    };
    Support SupportAt(const WorldShape& shape);
    float MinGroundY() const;
    void ForgetStep();

    bool grounded_ = false;
    uint32_t flags_ = CollisionFlags::None;
    // Since the last step: the segments moved along (for triggers passed through) and what was hit.
    std::vector<std::pair<Vector3, Vector3>> path_;
    std::vector<MoveHit> hits_;
    std::vector<SolidContact> solids_;  // scratch
    std::vector<CollisionPlane> planes_;
};

}  // namespace engine
