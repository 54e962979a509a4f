/*
 * Turns registered colliders into contacts and callbacks once per step, and answers ray, sphere
 * and mover queries at any time in between. Registration gives each collider a slot and a serial;
 * slots are reused, so a slot number is trusted only together with its serial. A step refreshes
 * the shapes and boxes of the slots, tests the pairs the grid offers, adds the movers' recorded
 * hits and the 2D sweep, lets the tracker end what no longer touches, and then calls the
 * components in hierarchy order. Between steps, moved transforms queue their slots, and the next
 * query tests those that left their grid box directly, as late slots, beside the grid's own
 * entries.
 */
#include "engine/physics/physics_world.h"

#include "engine/compat/bit_cast.h"
#include "engine/log/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/asset_store.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {

namespace {

// A mover within its skin and this much more of a solid touches it.
constexpr float kContactSlop = 0.01f;
// Caps the intervals sampled on one path segment. With a spacing of 0.25 the cap is reached at 8
// m, and longer segments are sampled more widely.
constexpr float kMaxPathSamples = 32;

// Guards shifts and table lookups by layer: an object's layer is a plain number that may lie
// outside the 32 rows of the settings.
bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

// Position among the object's components, which orders colliders that share an object and
// therefore a hierarchy rank.
uint32_t IndexOnObject(const Component& c) {
    const auto& all = c.gameObject().components();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].get() == &c) return static_cast<uint32_t>(i);
    return 0;
}

// Narrows the stretch [t0, t1] of the ray to the part between each pair of faces; the box is
// missed once the stretch is empty. With `d` along +x and a box from x = 2 to 4, the stretch
// becomes [2, 4], but with maxDistance 1 it would be [2, 1], a miss. An origin inside the box
// counts as a hit.
bool RayMeetsBox(const Aabb& box, const Vector3& o, const Vector3& d, float maxDistance) {
    float t0 = 0, t1 = maxDistance;
    for (int i = 0; i < 3; ++i) {
        // Parallel to these faces the division would give infinities or NaN, so it only matters
        // whether the origin lies between them.
        if (std::fabs(d[i]) < 1e-9f) {
            if (o[i] < box.min[i] || o[i] > box.max[i]) return false;
            continue;
        }
        float ta = (box.min[i] - o[i]) / d[i], tb = (box.max[i] - o[i]) / d[i];
        // A ray running towards negative coordinates reaches the max face first.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::fmax(t0, ta);
        t1 = std::fmin(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here, so
// settings_ must be declared before grid_, which reads its cell size.
PhysicsWorld::PhysicsWorld(Engine& engine, PhysicsSettings settings)
    : gravity(settings.gravity), engine_(engine), settings_(std::move(settings)), grid_(settings_.gridCellSize) {
    // Colliders switched on before the world existed join it now.
    for (Collider* c : engine_.FindObjectsOfType<Collider>()) Register(*c);
    for (Collider2D* c : engine_.FindObjectsOfType<Collider2D>()) Register(*c);
}

// Colliders and transforms can outlive the world, so their pointers back to it are cleared. A zero
// serial marks a free slot.
PhysicsWorld::~PhysicsWorld() {
    for (Proxy& p : proxies_)
        if (p.serial) {
            p.collider->world_ = nullptr;
            p.transform->SetListener(nullptr);
        }
    for (Proxy2D& p : proxies2D_)
        if (p.collider) p.collider->world_ = nullptr;
}

// Returns null, before any world exists, when the document is missing or does not parse into
// settings. On success the engine owns the world and the returned pointer is just a view of it.
PhysicsWorld* PhysicsWorld::Install(Engine& engine, std::string& error) {
    const Json* doc = engine.assets().Document("configs/physics", error);
    if (!doc) return nullptr;
    PhysicsSettings settings;
    if (!ReadPhysicsSettings(*doc, engine.assets().Resolve("configs/physics").string(), settings, error)) return nullptr;
    return engine.AddModule(std::make_unique<PhysicsWorld>(engine, std::move(settings)));
}

// ---------------------------------------------------------------- membership

void PhysicsWorld::Register(Collider& c) {
    // Makes a second registration harmless; a collider keeps the slot and serial it has.
    if (c.world_) return;
    uint32_t i;
    // A freed slot is taken before the arrays grow. The parallel arrays grow together, because the
    // same index is used in each of them.
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        i = static_cast<uint32_t>(proxies_.size());
        proxies_.emplace_back();
        shapes_.emplace_back();
        orders_.emplace_back();
        params_.emplace_back();
        gridBounds_.emplace_back();
        pairBounds_.emplace_back();
        layers_.emplace_back();
        inUse_.push_back(0);
        stamp_.push_back(0);
    }
    Proxy& p = proxies_[i];
    p = Proxy{};
    orders_[i] = Order{};
    p.collider = &c;
    p.mover = dynamic_cast<CharacterController*>(&c);
    p.object = &c.gameObject();
    p.transform = &c.transform();
    // 2D and 3D colliders draw from the same counter, so a serial is not shared between the two
    // kinds either.
    p.serial = ++nextSerial_;
    // Colliders on one transform form a linked list, since a transform has one listener and one
    // tag. If slot 3 registers and then slot 7, the tag is 7, slot 7 links to 3, and 3 ends the
    // list.
    if (p.transform->listener() == this) p.nextOnTransform = p.transform->listenerTag();
    p.transform->SetListener(this, i);
    inUse_[i] = 1;
    // The grid learns of the slot at the next step; until then queries find it through this list.
    late_.push_back(i);
    c.world_ = this;
    c.proxy_ = i;
    c.serial_ = p.serial;
    if (p.mover) p.mover->ForgetStep();
    // This is only reported. The collider keeps its slot, and RefreshProxies gives it empty masks.
    if (!ValidLayer(p.object->layer))
        log::Error("physics: object " + p.object->name + " has layer " + std::to_string(p.object->layer) +
                   ", outside 0-31; its colliders touch nothing");
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.world_ != this) return;
    // The transform and the link must be read before the slot is reset below.
    Transform& t = *proxies_[c.proxy_].transform;
    const uint32_t next = proxies_[c.proxy_].nextOnTransform;
    // At the head of the list the next slot becomes the tag, or the transform loses its listener
    // if there is none. Otherwise the predecessor is found and linked past this slot: with tag 7
    // linking to 3, removing 3 leaves 7 as the end.
    if (t.listenerTag() == c.proxy_) {
        t.SetListener(next == kNoProxy ? nullptr : this, next);
    } else {
        uint32_t k = t.listenerTag();
        while (proxies_[k].nextOnTransform != c.proxy_) k = proxies_[k].nextOnTransform;
        proxies_[k].nextOnTransform = next;
    }
    // Clearing the serial makes Alive fail for events still waiting to be delivered. The slot may
    // still be listed in late_, moved_ and the grid; the cleared flags make those entries be
    // passed over until the next step tidies up.
    proxies_[c.proxy_] = Proxy{};
    inUse_[c.proxy_] = 0;
    free_.push_back(c.proxy_);
    c.world_ = nullptr;
}

// Needs no transform listener, parallel arrays or late list, because Step2D reads the circles
// afresh in each step.
void PhysicsWorld::Register(Collider2D& c) {
    if (c.world_) return;
    uint32_t i;
    if (!free2D_.empty()) {
        i = free2D_.back();
        free2D_.pop_back();
    } else {
        i = static_cast<uint32_t>(proxies2D_.size());
        proxies2D_.emplace_back();
    }
    proxies2D_[i] = Proxy2D{&c, &c.gameObject(), ++nextSerial_};
    c.world_ = this;
    c.proxy_ = i;
    c.serial_ = proxies2D_[i].serial;
}

void PhysicsWorld::Unregister(Collider2D& c) {
    if (c.world_ != this) return;
    proxies2D_[c.proxy_] = Proxy2D{};
    free2D_.push_back(c.proxy_);
    c.world_ = nullptr;
}

// The slot must still be held by the same registration. If slot 5 had serial 12 and was then
// reused under serial 30, asking for 5 with 12 gives false although the slot is occupied.
bool PhysicsWorld::Alive(ContactKind kind, uint32_t proxy, uint32_t serial) const {
    if (kind == ContactKind::Trigger2D)
        return proxy < proxies2D_.size() && proxies2D_[proxy].collider && proxies2D_[proxy].serial == serial;
    return proxy < proxies_.size() && proxies_[proxy].serial == serial;
}

// Tells the tracker that a contact not tested this step stands because neither side changed. 2D
// pairs are retested each step, so for them untested means ended. The slot index stays valid
// because proxies_ does not shrink.
bool PhysicsWorld::Still(const ContactPair& pair) const {
    if (pair.kind == ContactKind::Trigger2D) return false;
    for (int side = 0; side < 2; ++side) {
        const Proxy& p = proxies_[pair.proxy[side]];
        if (p.serial != pair.serial[side] || !p.still) return false;
    }
    return true;
}

// `head` is the transform's tag, and the walk reaches each collider on that transform. The two
// flags are cleared at different times: `moved` by the next query or step, `posed` only once a
// step has recomputed the shape.
void PhysicsWorld::PoseChanged(uint32_t head) {
    for (uint32_t i = head; i != kNoProxy; i = proxies_[i].nextOnTransform) {
        Proxy& p = proxies_[i];
        p.posed = true;
        if (p.moved) continue;
        p.moved = true;
        moved_.push_back(i);
    }
}

// Sorts the queued slots into those the grid still finds and those that need a direct test. With a
// query margin of 0.25, a plain collider shifted 0.1 m is still inside its grid box and needs
// nothing; shifted 0.3 m it sticks out and becomes late.
void PhysicsWorld::CatchUpMoves() {
    for (uint32_t i : moved_) {
        Proxy& p = proxies_[i];
        if (!p.moved) continue;  // left the world, or seen already
        p.moved = false;
        // Reading the pose lets the transform say so again when it moves on.
        const Aabb box = LiveShape(i).Bounds();
        if (p.late || gridBounds_[i].Contains(box)) continue;
        p.late = true;
        late_.push_back(i);
    }
    moved_.clear();
}

// ---------------------------------------------------------------- step

void PhysicsWorld::OnFixedStep(float /*dt*/) { Step(); }

void PhysicsWorld::Step() {
    // A nested step would rewrite events_ and deliveries_ while Deliver is walking through them.
    if (delivering_) {
        log::Error("PhysicsWorld::Step was called from a contact callback; contacts of a step are handed out after "
                   "it, so step again from FixedUpdate or Update instead");
        return;
    }
    RefreshProxies();
    // Stays no class hears are handed to nobody: they are not even gathered.
    tracker_.BeginStep(engine_.TriggerStayHeard());
    events_.clear();
    grid_.ForEachPair([this](uint32_t i, uint32_t j) { TestPair(i, j); });
    // Has to follow the pair tests: the tracker reports a passing touch only for pairs that are
    // not touching now, and it learns that from those tests.
    ReportMoveHits();
    Step2D();
    // Comes after each source of contacts, as a contact not yet marked for this step would be
    // ended here.
    tracker_.EndStep([this](ContactKind k, uint32_t p, uint32_t s) { return Alive(k, p, s); },
                     [this](const ContactPair& pair) { return Still(pair); }, events_);
    // The movers' paths and hits have been used by now. This must precede the callbacks, which may
    // unregister a mover and leave its slot in movers_ with a null pointer, or move one again for
    // the next step.
    for (uint32_t i : movers_) proxies_[i].mover->ForgetStep();
    Deliver();
}

// Brings shapes, boxes and grid entries up to date. Slots where nothing changed take a short way
// that leaves the transform unread; the others are recomputed from their pose.
void PhysicsWorld::RefreshProxies() {
    movers_.clear();
    // Each collider's collider and object sit apart in memory: asking for those a few slots ahead
    // lets their loads overlap instead of waiting for each in turn. Of the object only its layer is
    // read; the transform only when it moved.
    constexpr uint32_t kAhead = 8;
    const uint32_t count = static_cast<uint32_t>(proxies_.size());
    for (uint32_t i = 0; i < count; ++i) {
        // The check of inUse_ matters: a free slot has no object whose layer could be addressed.
        if (i + kAhead < count && inUse_[i + kAhead]) {
            const Proxy& q = proxies_[i + kAhead];
            for (int line = 0; line < 3; ++line) {
                if (q.posed) __builtin_prefetch(reinterpret_cast<const char*>(q.transform) + 64 * line);
                __builtin_prefetch(reinterpret_cast<const char*>(q.collider) + 64 * line);
            }
            __builtin_prefetch(&q.object->layer);
        }
        if (!inUse_[i]) {
            // Unregister leaves the grid alone, so the entry of a freed slot goes here.
            grid_.Remove(i);
            continue;
        }
        Proxy& p = proxies_[i];
        const int layer = p.object->layer;
        // A mover counts as solid even when its trigger flag is set.
        const bool trigger = p.collider->isTrigger && !p.mover;
        const ShapeParams params = p.collider->Params();
        const float skin = p.mover ? p.mover->skinWidth : 0.0f;
        p.late = false;
        if (p.mover) movers_.push_back(i);
        // The skin widths are compared as bits so that an unchanged NaN also counts as unchanged.
        if (p.stepped && !p.posed && (!p.mover || p.mover->path_.empty()) && layer == p.layer &&
            trigger == p.trigger && compat::bit_cast<uint32_t>(skin) == compat::bit_cast<uint32_t>(p.skin) &&
            SameParams(params, params_[i])) {
            // Neither its pose nor its shape's fields changed, and a mover did not move: its shape
            // and boxes are the last step's, and it is still unless its shape holds a NaN (which
            // equals no fresh copy of itself).
            if (p.still == p.comparable) continue;
            // First step at rest after a change: the boxes are the same, but the grid must learn
            // that the slot now rests. Later steps at rest leave through the test above.
            p.still = p.comparable;
            layers_[i].rests = p.still;
            grid_.Set(i, gridBounds_[i], pairBounds_[i], layers_[i]);
            continue;
        }
        WorldPose pose = p.transform->pose();
        const WorldShape shape = p.collider->ShapeAt(pose);
        // A pose that was reported changed can still give the same shape, for instance after
        // moving away and back, and then the collider counts as still.
        p.still = p.stepped && shape == shapes_[i] && layer == p.layer && trigger == p.trigger && skin == p.skin &&
                  !(p.mover && !p.mover->path_.empty());
        p.stepped = true;
        p.posed = false;
        p.comparable = shape == shape;
        params_[i] = params;
        shapes_[i] = shape;
        p.position = pose.position;
        p.layer = layer;
        p.trigger = trigger;
        p.skin = skin;
        bool valid = p.layer >= 0 && p.layer < kLayerCount;
        // Layer 3 gives the bit 8 and row 3 of the collision table. An invalid layer gets two
        // empty masks, which also avoids an undefined shift and a read outside the table.
        layers_[i] = {valid ? 1u << p.layer : 0u, valid ? settings_.collisionMasks[p.layer] : 0u, p.still};
        Aabb& bounds = pairBounds_[i];
        bounds = shapes_[i].Bounds();
        if (p.mover) {
            // Solid contacts reach a little past the shape; triggers passed on the way count too.
            Aabb here = bounds;
            // Only the final pose gets the solid reach; the path is merged with the bare box. For
            // a box 1 m wide that went from x = 0 to 3 with skin 0.08, the final pose spans 2.41
            // to 3.59, and merging the path gives -0.5 to 3.59.
            bounds = bounds.Fattened(p.mover->skinWidth + kContactSlop);
            for (const auto& [from, to] : p.mover->path_)
                bounds = bounds.Merged(here.Translated(from - p.position)).Merged(here.Translated(to - p.position));
        }
        // Pairs are judged by the tight box, while queries use this wider one, which tolerates
        // small moves until the next step.
        gridBounds_[i] = bounds.Fattened(settings_.queryMargin);
        grid_.Set(i, gridBounds_[i], pairBounds_[i], layers_[i]);
    }
    // The boxes now reflect the moves reported so far, so both lists start empty for the queries
    // that follow.
    late_.clear();
    for (uint32_t i : moved_) proxies_[i].moved = false;
    moved_.clear();
    grid_.Commit();
}

// Receives a candidate pair from the grid and rejects by the cheap rules before testing the real
// shapes. Slot `i` becomes side 0 and `j` side 1.
void PhysicsWorld::TestPair(uint32_t i, uint32_t j) {
    const Proxy& a = proxies_[i];
    const Proxy& b = proxies_[j];
    bool trigger = a.trigger || b.trigger;
    if (!trigger && !a.mover && !b.mover) return;  // no bodies: static solids never meet
    if (a.object == b.object) return;
    if (!settings_.Collides(a.layer, b.layer)) return;
    ContactPair pair;
    pair.proxy[0] = i;
    pair.proxy[1] = j;
    pair.serial[0] = a.serial;
    pair.serial[1] = b.serial;
    if (trigger) {
        pair.kind = ContactKind::Trigger;
        // Overlap at the final poses takes precedence. The path is sampled only when that fails,
        // to catch a trigger that a mover entered and left within the step.
        if (Overlap(shapes_[i], shapes_[j])) {
            tracker_.Touching(pair, events_);
        } else if ((a.mover && TouchedOnPath(i, j)) || (b.mover && TouchedOnPath(j, i))) {
            tracker_.TouchedInPassing(pair, events_);
        }
        return;
    }
    pair.kind = ContactKind::Collision;
    const Proxy& m = a.mover ? a : b;
    const Proxy& o = a.mover ? b : a;
    // With skin 0.08 a gap of up to 0.09 counts as contact. Between two movers the larger reach
    // decides.
    float reach = m.mover->skinWidth + kContactSlop;
    if (o.mover) reach = std::fmax(reach, o.mover->skinWidth + kContactSlop);
    ShapeContact c = a.mover ? Contact(shapes_[i], shapes_[j]) : Contact(shapes_[j], shapes_[i]);
    if (c.separation > reach) return;
    pair.point = c.point;
    // Contact was called with the mover first, so its normal is turned round when the mover is
    // side 1, keeping the rule that normals point towards side 0.
    pair.normal = a.mover ? c.normal : -c.normal;
    tracker_.Touching(pair, events_);
}

bool PhysicsWorld::TouchedOnPath(uint32_t moverSlot, uint32_t triggerSlot) const {
    const Proxy& mover = proxies_[moverSlot];
    const WorldShape& shape = shapes_[moverSlot];
    const Aabb here = shape.Bounds();
    const float spacing = std::fmax(0.5f * shape.radius, 0.05f);
    for (const auto& [from, to] : mover.mover->path_) {
        // The stored shape sits at the final position, so path points are turned into offsets from
        // there.
        Vector3 d0 = from - mover.position, d1 = to - mover.position;
        if (!here.Translated(d0).Merged(here.Translated(d1)).Overlaps(pairBounds_[triggerSlot])) continue;
        // At least one interval, so that a segment of zero length does not divide by zero below.
        size_t n = static_cast<size_t>(std::fmin(std::fmax(std::ceil(Distance(from, to) / spacing), 1.0f), kMaxPathSamples));
        for (size_t k = 0; k <= n; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(n);
            if (Overlap(shape.Translated(d0 + (d1 - d0) * t), shapes_[triggerSlot])) return true;
        }
    }
    return false;
}

// Adds the solids that movers met while moving. A pair already in contact is left to its running
// contact by the tracker; another begins and ends at once.
void PhysicsWorld::ReportMoveHits() {
    for (uint32_t i : movers_) {
        const Proxy& m = proxies_[i];
        for (const auto& hit : m.mover->hits_) {
            // The collider may have left the world, or its slot changed hands, since the mover hit
            // it.
            if (!Alive(ContactKind::Collision, hit.proxy, hit.serial)) continue;
            ContactPair pair;
            pair.proxy[0] = i;
            pair.proxy[1] = hit.proxy;
            pair.serial[0] = m.serial;
            pair.serial[1] = hit.serial;
            pair.kind = ContactKind::Collision;
            pair.point = hit.point;
            pair.normal = hit.normal;
            tracker_.TouchedInPassing(pair, events_);
        }
    }
}

void PhysicsWorld::Step2D() {
    // Few 2D colliders ever exist: sort by left edge and sweep.
    std::vector<uint32_t> order;
    for (uint32_t i = 0; i < proxies2D_.size(); ++i) {
        Proxy2D& p = proxies2D_[i];
        if (!p.collider) continue;
        Collider2D::Circle c = p.collider->WorldCircle();
        p.center = c.center;
        p.radius = c.radius;
        p.layer = p.object->layer;
        p.trigger = p.collider->isTrigger;
        order.push_back(i);
    }
    auto left = [this](uint32_t i) { return proxies2D_[i].center.x - proxies2D_[i].radius; };
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return left(a) < left(b); });
    for (size_t x = 0; x < order.size(); ++x) {
        const Proxy2D& a = proxies2D_[order[x]];
        // Circles further along start further right, so the first one beyond `a`'s right edge ends
        // the search. If `a` spans -1 to 1, a left edge of 0.5 is tested, and one of 1.5 stops the
        // loop.
        for (size_t y = x + 1; y < order.size() && left(order[y]) <= a.center.x + a.radius; ++y) {
            const Proxy2D& b = proxies2D_[order[y]];
            if ((!a.trigger && !b.trigger) || a.object == b.object || !settings_.Collides(a.layer, b.layer)) continue;
            if (Distance(a.center, b.center) > a.radius + b.radius) continue;
            ContactPair pair;
            pair.proxy[0] = order[x];
            pair.proxy[1] = order[y];
            pair.serial[0] = a.serial;
            pair.serial[1] = b.serial;
            pair.kind = ContactKind::Trigger2D;
            tracker_.Touching(pair, events_);
        }
    }
}

// ---------------------------------------------------------------- callbacks

Component& PhysicsWorld::ColliderOf(Side s) {
    // `flat` chooses the slot array. The slot must be occupied, which Deliver checks before
    // calling.
    if (s.flat) return *proxies2D_[s.proxy].collider;
    return *proxies_[s.proxy].collider;
}

// Makes the ranks of the given sides valid, doing no sorting when their stored paths still match
// the hierarchy. The sides must name occupied slots, because their transforms are read.
void PhysicsWorld::UpdateOrder(const std::vector<Side>& sides) {
    const std::vector<GameObject*> roots = engine_.RootObjects();
    auto transformOf = [this](Side s) -> const Transform& {
        return s.flat ? proxies2D_[s.proxy].collider->transform() : *proxies_[s.proxy].transform;
    };
    auto holds = [&](Side s) { return PathStillHolds(transformOf(s), OrderOf(s).path, roots); };
    if (std::all_of(sides.begin(), sides.end(), holds)) return;
    // Rank everyone anew, so that colliders met for the first time later need no new sort.
    std::vector<Side> all, stale;
    for (uint32_t i = 0; i < proxies_.size(); ++i)
        if (inUse_[i]) all.push_back({false, i});
    for (uint32_t i = 0; i < proxies2D_.size(); ++i)
        if (proxies2D_[i].collider) all.push_back({true, i});
    // Only outdated paths are looked up again; the sort below then covers old and new alike.
    for (Side s : all)
        if (!holds(s)) stale.push_back(s);
    std::vector<const Transform*> nodes;
    for (Side s : stale) nodes.push_back(&transformOf(s));
    std::vector<HierarchyPath> paths = FindPaths(roots, nodes);
    for (size_t i = 0; i < stale.size(); ++i) OrderOf(stale[i]).path = std::move(paths[i]);
    // Ranks from one sort stay right for every collider whose path has not changed since.
    std::sort(all.begin(), all.end(), [this](Side a, Side b) { return OrderOf(a).path < OrderOf(b).path; });
    // Equal paths share a rank, so colliders on one object stay together: paths A, A, B get ranks
    // 0, 0, 1.
    for (size_t i = 0, rank = 0; i < all.size(); ++i) {
        if (i > 0 && OrderOf(all[i - 1]).path != OrderOf(all[i]).path) ++rank;
        OrderOf(all[i]).rank = static_cast<uint32_t>(rank);
    }
}

bool PhysicsWorld::HearsStay(uint32_t proxy) const {
    for (const auto& c : proxies_[proxy].object->components())
        if (c->callbacks() & kCallsTriggerStay) return true;
    return false;
}

// Splits each event into one delivery per receiving side, sorts them into a repeatable order and
// calls the receivers' components. Callbacks may remove colliders or destroy components, so
// nothing is assumed to survive from one call to the next.
void PhysicsWorld::Deliver() {
    if (events_.empty()) return;
    // Every event reaches both of its objects, but a stay only an object with a class that hears it;
    // rank each receiver once.
    ++orderMark_;
    const bool staysHeard = engine_.TriggerStayHeard();
    sides_.clear();
    deliveries_.clear();
    for (uint32_t e = 0; e < events_.size(); ++e) {
        const ContactPair& p = events_[e].pair;
        bool flat = p.kind == ContactKind::Trigger2D;
        for (uint8_t side = 0; side < 2; ++side) {
            if (events_[e].phase == ContactPhase::Stay && (flat || !staysHeard || !HearsStay(p.proxy[side]))) continue;
            Side s{flat, p.proxy[side]};
            // The other side needs a rank as well, since it breaks ties between deliveries to the
            // same receiver. The mark keeps a collider with many contacts from being listed
            // repeatedly.
            for (Side both : {s, Side{flat, p.proxy[1 - side]}}) {
                Order& o = OrderOf(both);
                if (o.mark == orderMark_) continue;
                o.mark = orderMark_;
                sides_.push_back(both);
            }
            deliveries_.push_back({static_cast<uint8_t>(events_[e].phase), 0, 0, static_cast<uint8_t>(p.kind),
                                   p.serial[side], p.serial[1 - side], side, e});
        }
    }
    if (deliveries_.empty()) return;
    UpdateOrder(sides_);
    // Ranks exist only after UpdateOrder. They are copied into the deliveries, so a query inside a
    // callback may rank colliders anew without disturbing this pass.
    for (Delivery& d : deliveries_) {
        const ContactPair& p = events_[d.event].pair;
        bool flat = p.kind == ContactKind::Trigger2D;
        d.rank = OrderOf({flat, p.proxy[d.side]}).rank;
        d.otherRank = OrderOf({flat, p.proxy[1 - d.side]}).rank;
    }
    // The phase comes first, so the begins of a step are heard before its stays, and those before
    // its ends. The serials settle the remaining ties, independent of the order in which contacts
    // were found.
    std::sort(deliveries_.begin(), deliveries_.end(), [](const Delivery& x, const Delivery& y) {
        return std::tie(x.phase, x.rank, x.otherRank, x.kind, x.serial, x.otherSerial) <
               std::tie(y.phase, y.rank, y.otherRank, y.kind, y.serial, y.otherSerial);
    });

    delivering_ = true;
    std::vector<ObjectId> targets;
    const Delivery* targetsOf = nullptr;  // the first delivery of the receiver `targets` belongs to
    for (const Delivery& d : deliveries_) {
        const ContactEvent& e = events_[d.event];
        const ContactPair& p = e.pair;
        auto alive = [&] {
            return Alive(p.kind, p.proxy[0], p.serial[0]) && Alive(p.kind, p.proxy[1], p.serial[1]);
        };
        if (!alive()) continue;  // a collider left the world during an earlier callback
        const bool flat = p.kind == ContactKind::Trigger2D;
        const uint32_t other = p.proxy[1 - d.side];
        // The receiver's components, once for its run of deliveries; its Transform never listens.
        if (!targetsOf || d.phase != targetsOf->phase || d.rank != targetsOf->rank) {
            targetsOf = &d;
            targets.clear();
            const auto& all = ColliderOf({flat, p.proxy[d.side]}).gameObject().components();
            // Ids are kept instead of pointers because a callback may destroy a component later in
            // the list. Components added during the run are not in it.
            for (size_t k = 1; k < all.size(); ++k) targets.push_back(all[k]->Id());
        }
        Collision collision;
        if (p.kind == ContactKind::Collision) {
            collision.collider = proxies_[other].collider;
            collision.point = p.point;
            // The stored normal points towards side 0; reversing it for side 1 gives each receiver
            // a normal pointing towards itself.
            collision.normal = d.side == 0 ? p.normal : -p.normal;
        }
        for (ObjectId id : targets) {
            auto* c = static_cast<Component*>(objects::Find(id));
            if (!c) continue;
            // An earlier component's callback may have removed one of the two colliders; the
            // remaining components then do not hear this event.
            if (!alive()) break;
            switch (p.kind) {
                case ContactKind::Trigger: {
                    Collider& o = *proxies_[other].collider;
                    if (e.phase == ContactPhase::Enter) c->OnTriggerEnter(o);
                    // The object was chosen because at least one of its components hears stays, so
                    // each component is still asked.
                    if (e.phase == ContactPhase::Stay && (c->callbacks() & kCallsTriggerStay)) c->OnTriggerStay(o);
                    if (e.phase == ContactPhase::Exit) c->OnTriggerExit(o);
                    break;
                }
                case ContactKind::Collision:
                    if (e.phase == ContactPhase::Enter) c->OnCollisionEnter(collision);
                    if (e.phase == ContactPhase::Exit) c->OnCollisionExit(collision);
                    break;
                case ContactKind::Trigger2D: {
                    Collider2D& o = *proxies2D_[other].collider;
                    if (e.phase == ContactPhase::Enter) c->OnTriggerEnter2D(o);
                    if (e.phase == ContactPhase::Exit) c->OnTriggerExit2D(o);
                    break;
                }
            }
        }
    }
    delivering_ = false;
}

// ---------------------------------------------------------------- queries

void PhysicsWorld::BeginQuery() {
    CatchUpMoves();
    if (++queryStamp_ != 0) return;
    std::fill(stamp_.begin(), stamp_.end(), 0);
    queryStamp_ = 1;
}

// True the first time a query meets a live slot. The stamp filters repeats, such as a slot that is
// listed twice in late_ after being freed and reused.
bool PhysicsWorld::Claim(uint32_t i, bool fromGrid) {
    // Grid entries of late slots are stale (or belong to the slot's previous collider).
    if (i >= proxies_.size() || !inUse_[i] || stamp_[i] == queryStamp_ || (fromGrid && proxies_[i].late)) return false;
    stamp_[i] = queryStamp_;
    return true;
}

template <class F>
void PhysicsWorld::ForEachNear(const Aabb& box, F&& f) {
    // Late slots come from their list and the others from the grid. `f` must not start another
    // query: that would change the stamp and could extend late_ during the loop.
    BeginQuery();
    for (uint32_t i : late_)
        if (Claim(i, false)) f(i);
    // The grid's copy of each slot's box is its gridBounds_ as of the step; most entries of a crowded
    // cell fail the box test, so it comes before the slot's own state is read.
    for (const BroadphaseGrid::NearEntry& e : grid_.Near(box))
        if (e.cellBounds.Overlaps(box) && Claim(e.slot, true)) f(e.slot);
}

WorldShape PhysicsWorld::LiveShape(uint32_t proxy) const {
    const Proxy& p = proxies_[proxy];
    // Neither moved nor reshaped since the step: the step's shape is the live one.
    if (p.stepped && !p.posed) {
        // PoseChanged reports only the transform, so edits to the collider's own fields are
        // noticed by comparing them here.
        const ShapeParams params = p.collider->Params();
        if (SameParams(params, params_[proxy])) return shapes_[proxy];
    }
    return p.collider->WorldShapeNow();
}

// Reads layer and trigger flag as they are now, not as of the step. Mask 5 lets layer 2 through,
// since 5 >> 2 has its lowest bit set. Movers pass as solid even when triggers are ignored.
bool PhysicsWorld::QueryFilter(uint32_t proxy, uint32_t layerMask, QueryTriggers triggers) const {
    const Proxy& p = proxies_[proxy];
    int layer = p.object->layer;
    if (!ValidLayer(layer) || !((layerMask >> layer) & 1u)) return false;
    return triggers == QueryTriggers::Collide || !p.collider->isTrigger || p.mover;
}

// Appends to `out`, without clearing it, the solids within `reach` of the shape, at their current
// poses. The serial goes along with the slot so that a later reader can tell whether the slot
// changed hands.
void PhysicsWorld::CollectSolids(const CharacterController& mover, const WorldShape& shape, float reach,
                                 std::vector<SolidContact>& out) {
    const Aabb box = shape.Bounds().Fattened(reach);
    const GameObject* self = &mover.gameObject();
    const int layer = self->layer;
    ForEachNear(box, [&](uint32_t i) {
        const Proxy& p = proxies_[i];
        if (p.object == self || (p.collider->isTrigger && !p.mover)) return;
        if (!settings_.Collides(layer, p.object->layer)) return;
        WorldShape s = LiveShape(i);
        if (!s.Bounds().Overlaps(box)) return;
        ShapeContact c = Contact(shape, s);
        if (c.separation <= reach) out.push_back({c, i, p.serial});
    });
}

void PhysicsWorld::MoverMoved(const CharacterController& mover, const WorldShape& shape) {
    // The mover must be registered here, since its slot is used unchecked.
    Proxy& p = proxies_[mover.proxy_];
    if (p.late || gridBounds_[mover.proxy_].Contains(shape.Bounds())) return;
    p.late = true;  // out of its grid box: queries test it directly until the next step
    late_.push_back(mover.proxy_);
}

// Keeps the nearest hit in `best`, which shortens the ray for each later test. `hit` is left
// untouched when nothing is found.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggers triggers) {
    Vector3 d = Normalized(direction);
    // Written as a negation so that a NaN distance is refused too.
    if (SqrMagnitude(d) == 0 || !(maxDistance > 0)) return false;
    float best = maxDistance;
    bool found = false;
    auto test = [&](uint32_t i) {
        if (!QueryFilter(i, layerMask, triggers)) return;
        // Late slots skip this test because their grid box no longer describes them.
        if (!proxies_[i].late && !RayMeetsBox(gridBounds_[i], origin, d, best)) return;  // cheap box test first
        float t;
        Vector3 n;
        // `!found` lets the first hit count even at exactly maxDistance; after that, a hit at
        // equal distance does not replace the earlier one.
        if (engine::Raycast(LiveShape(i), origin, d, best, t, n) && (!found || t < best)) {
            best = t;
            hit = {origin + d * t, n, t, proxies_[i].collider};
            found = true;
        }
    };
    BeginQuery();
    for (uint32_t i : late_)
        if (Claim(i, false)) test(i);
    grid_.Raycast(origin, d, maxDistance, [&](uint32_t i) {
        if (Claim(i, true)) test(i);
        return best;
    });
    return found;
}

// Finds the overlapping colliders in whatever order the search yields and then sorts them, so
// results do not depend on slots or grid cells. A negative radius is treated as 0.
std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                                   QueryTriggers triggers) {
    WorldShape sphere = WorldShape::Sphere(center, std::fmax(radius, 0.0f));
    std::vector<Collider*> found;
    ForEachNear(sphere.Bounds(), [&](uint32_t i) {
        if (QueryFilter(i, layerMask, triggers) && Overlap(sphere, LiveShape(i))) found.push_back(proxies_[i].collider);
    });
    sides_.clear();
    for (Collider* c : found) sides_.push_back({false, c->proxy_});
    UpdateOrder(sides_);
    // Hierarchy order, then component order within an object.
    std::vector<std::pair<std::pair<uint32_t, uint32_t>, Collider*>> keyed;
    // Rank and component index together differ for any two colliders, so the sort has no ties to
    // leave open.
    for (Collider* c : found) keyed.push_back({{orders_[c->proxy_].rank, IndexOnObject(*c)}, c});
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) found[i] = keyed[i].second;
    return found;
}

}  // namespace engine
