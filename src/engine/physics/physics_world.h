#pragma once
// The physics world: colliders, triggers and movers of the scene, stepped at every fixed step.
//
// A step (PhysicsWorld::Step, run by the engine after FixedUpdate):
//  1. reads the world shape of every collider whose transform moved (it hears of that as the
//     transform's listener), whose shape's fields, layer or kind changed, or that is a mover that
//     moved; every other collider keeps last step's shape;
//  2. brings the broadphase grid up to date with those and walks its candidate pairs; a pair takes
//     part when one side is a trigger (a trigger contact) or a mover (a solid contact), the two sit
//     on different objects and their layers touch in the layer matrix;
//  3. compares with the contacts of the last step: begins, stays (triggers only) and ends;
//     a pair of two still colliders (the same shape, layer and kind as at the last step, and no
//     move since) is not tested again: whatever it was, it still is;
//  4. hands the callbacks out after the whole step: every begin, then every stay, then every end,
//     each group in hierarchy order of the receiving objects. Every component of both objects gets
//     the callback, disabled components included (so a callback can switch one on).
//
// What a callback may do: anything, including switching colliders, moving and destroying objects;
// a collider that leaves the world loses its pending callbacks. It must not call Step.
//
// Queries (Raycast, OverlapSphere, the mover's) read the live shapes of what the grid finds near
// them (the step's shape while neither the transform nor the shape's fields changed since); the
// grid itself is from the last step, each box grown by `queryMargin`. The world listens
// to its colliders' transforms: a collider whose transform (or a parent) moved since the step is
// checked when the next query starts, and one that left its grid box is tested directly by every
// query until the next step, as are colliders switched on since the step.
#include "engine/core/engine.h"
#include "engine/physics/broadphase_grid.h"
#include "engine/physics/contact_tracker.h"
#include "engine/core/hierarchy_order.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/shapes.h"

#include <limits>
#include <string>
#include <vector>

namespace engine {

class Collider;
class Collider2D;
class CharacterController;

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;
};

enum class QueryTriggers : uint8_t { Ignore, Collide };

// A solid surface near a mover, as the mover's solver sees it.
struct SolidContact {
    ShapeContact contact;
    uint32_t proxy = 0;
    uint32_t serial = 0;
};

class PhysicsWorld final : public EngineModule, private PoseListener {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Engine& engine, PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Reads configs/physics from the engine's assets and adds the world to the engine. Null with a
    // message naming the file and the field when the settings are broken.
    static PhysicsWorld* Install(Engine& engine, std::string& error);

    const PhysicsSettings& settings() const { return settings_; }
    // Read by movers' owners to fall; starts as the settings' gravity.
    Vector3 gravity;

    void OnFixedStep(float dt) override;
    void Step();

    // The nearest surface along the ray within maxDistance, on the layers of `layerMask`.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                 uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider overlapping the sphere, in hierarchy order.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore);

    size_t contactCount() const { return tracker_.size(); }

private:
    friend class Collider;
    friend class Collider2D;
    friend class CharacterController;

    // A collider's place in callback order: its object's hierarchy path (checked before use) and
    // its rank among all colliders by that path.
    struct Order {
        HierarchyPath path;
        uint32_t rank = 0;
        uint64_t mark = 0;
    };
    // What pair tests read first, packed at the front; shapes, boxes and order live in arrays of
    // their own so that a pair walk touches one cache line per collider until the shapes are needed.
    struct Proxy {
        GameObject* object = nullptr;
        CharacterController* mover = nullptr;
        uint32_t serial = 0;  // 0: a free slot
        int layer = 0;
        bool trigger = false;
        bool late = true;  // not in the grid: joined or left its grid box since the last build
        bool stepped = false;  // has been through a step: its shape of that step is known
        bool still = false;    // nothing about it changed since the last step
        bool moved = false;    // its transform moved since the last query or step
        bool posed = false;    // its transform moved since the last step
        bool comparable = false;  // its shape equals itself (holds no NaN): still when nothing changed
        uint32_t nextOnTransform = kNoProxy;  // another collider on the same transform
        Collider* collider = nullptr;
        Transform* transform = nullptr;
        Vector3 position{0, 0, 0};  // of the object at the last step
        float skin = 0;             // a mover's skin width at the last step
    };
    struct Proxy2D {
        Collider2D* collider = nullptr;
        GameObject* object = nullptr;
        uint32_t serial = 0;
        int layer = 0;
        bool trigger = false;
        Vector2 center{0, 0};
        float radius = 0;
        Order order;
    };
    // A callback for one object. Colliders of one object come in the order they joined the world.
    struct Delivery {
        uint8_t phase;
        uint32_t rank, otherRank;
        uint8_t kind;
        uint32_t serial, otherSerial;
        uint8_t side;
        uint32_t event;
    };
    // One side of a contact: a 3D or a 2D collider.
    struct Side {
        bool flat;
        uint32_t proxy;
    };

    static constexpr uint32_t kNoProxy = 0xffffffffu;
    // A collider's transform moved: `head` is the first of the colliders on that transform.
    void PoseChanged(uint32_t head) override;
    // Colliders moved since the last query out of their grid boxes are tested directly from now on.
    void CatchUpMoves();

    void Register(Collider& c);
    // Whether a component of the proxy's object overrides OnTriggerStay (3D only: 2D has no stay).
    bool HearsStay(uint32_t proxy) const;
    void Unregister(Collider& c);
    void Register(Collider2D& c);
    void Unregister(Collider2D& c);
    // Solid colliders within `reach` of the mover's shape, for its solver.
    void CollectSolids(const CharacterController& mover, const WorldShape& shape, float reach,
                       std::vector<SolidContact>& out);
    void MoverMoved(const CharacterController& mover, const WorldShape& shape);
    bool Alive(ContactKind kind, uint32_t proxy, uint32_t serial) const;
    bool Still(const ContactPair& pair) const;

    void RefreshProxies();
    void TestPair(uint32_t i, uint32_t j);
    bool TouchedOnPath(uint32_t mover, uint32_t trigger) const;
    void ReportMoveHits();
    void Step2D();
    void Deliver();
    Order& OrderOf(Side s) { return s.flat ? proxies2D_[s.proxy].order : orders_[s.proxy]; }
    Component& ColliderOf(Side s);
    // Brings the ranks of these colliders up to date: when a path no longer holds, every path is
    // checked, those that fail are found again, and every collider is ranked anew.
    void UpdateOrder(const std::vector<Side>& sides);
    // Queries visit each slot once: late slots directly, the rest through the grid.
    void BeginQuery();
    bool Claim(uint32_t proxy, bool fromGrid);
    template <class F>
    void ForEachNear(const Aabb& box, F&& f);
    WorldShape LiveShape(uint32_t proxy) const;
    bool QueryFilter(uint32_t proxy, uint32_t layerMask, QueryTriggers triggers) const;

    Engine& engine_;
    PhysicsSettings settings_;
    std::vector<Proxy> proxies_;
    std::vector<WorldShape> shapes_;  // per slot, at the last step
    std::vector<Order> orders_;       // per slot
    std::vector<ShapeParams> params_;  // per slot, at the last step
    std::vector<Aabb> gridBounds_;  // per slot: the box the grid files it under
    std::vector<Aabb> pairBounds_;  // per slot: the box it is paired by (its shape's, and a mover's path's)
    std::vector<BroadphaseGrid::Layers> layers_;  // per slot: what the grid pairs it with
    std::vector<uint8_t> inUse_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> late_;
    std::vector<uint32_t> moved_;  // slots whose `moved` was set (a slot may repeat, or have left)
    std::vector<uint32_t> stamp_;  // per slot: last query that visited it
    uint32_t queryStamp_ = 0;
    std::vector<uint32_t> movers_;
    std::vector<Proxy2D> proxies2D_;
    std::vector<uint32_t> free2D_;
    uint32_t nextSerial_ = 0;
    BroadphaseGrid grid_;
    ContactTracker tracker_;
    std::vector<ContactEvent> events_;
    std::vector<Side> sides_;  // scratch of Deliver and OverlapSphere
    std::vector<Delivery> deliveries_;
    uint64_t orderMark_ = 0;
    bool delivering_ = false;
};

// The physics world of the current engine, or null when it has none.
inline PhysicsWorld* GetPhysics() { return Engine::Exists() ? Engine::Get().GetModule<PhysicsWorld>() : nullptr; }

}  // namespace engine
