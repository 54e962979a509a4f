// The workload of physics_step.cpp (BM_PhysicsStep) run through Bullet's collision world, to keep
// the engine's physics honest against a well-known library: the same level, layers, shapes and
// wandering, one collision detection a step, then every contact manifold read as the engine reads
// its contacts. Built only when Bullet is installed (bench/run installs it).
#include <btBulletCollisionCommon.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

// Layer numbers serve as bit positions: Add shifts 1 by them for an object's group, so kZones (3)
// has group 8, and MaskOf builds its masks from the same bits.
constexpr int kFloor = 0, kMovers = 1, kEnemyVolumes = 2, kZones = 3;

// Bullet's default filter pairs two objects only when each one's mask holds the other's group, so
// every pair must stand in both rows. Movers get 1 | 2 | 4 | 8 = 15 and zones 2 | 4 = 6: a mover
// meets a zone, two zones never pair. A new layer needs its bit in each partner's row too.
int MaskOf(int layer) {
    switch (layer) {
        case kFloor: return 1 << kMovers;
        case kMovers: return 1 << kFloor | 1 << kMovers | 1 << kEnemyVolumes | 1 << kZones;
        case kEnemyVolumes: return 1 << kMovers | 1 << kEnemyVolumes | 1 << kZones;
        default: return 1 << kMovers | 1 << kEnemyVolumes;
    }
}

struct Level {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    // Steps along a position of its own, which Step copies into the object's transform. The
    // velocity has no vertical part, so the height given at creation stays.
    struct Walker {
        btCollisionObject* object;
        btVector3 position, velocity;
        float lowX, lowZ, highX, highZ;
    };
    std::vector<Walker> walkers;
    // The fixed seed makes runs of the same build use the same layout, so their times can be
    // compared.
    std::mt19937 rng{42};

    // Takes ownership of the shape and keeps the object on the heap, so the returned pointer stays
    // valid as the vector grows; the caller must not delete it. The origin is set before the
    // object joins the world, which computes its bounds on entry.
    btCollisionObject* Add(btCollisionShape* shape, const btVector3& at, int layer, bool trigger) {
        shapes.emplace_back(shape);
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->getWorldTransform().setOrigin(at);
        if (trigger) o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(o.get(), 1 << layer, MaskOf(layer));
        objects.push_back(std::move(o));
        return objects.back().get();
    }

    explicit Level(int count) {
        // 16 m² for each collider keeps the density equal at every count: 1000 colliders give a
        // side of about 126.5 m and tiles of about 31.6 m.
        const float side = std::sqrt(16.0f * static_cast<float>(count)), tile = side / 4;
        // btBoxShape takes half extents, so this slab is 1 m thick with its top at y = 0, and
        // reaches 5 m past the level on each side.
        Add(new btBoxShape({(side + 10) / 2, 0.5f, (side + 10) / 2}), {0, -0.5f, 0}, kFloor, false);
        std::uniform_real_distribution<float> unit(0, 1), angle(0, 6.2831853f), size(1, 3);
        for (int l = 0; l < 16; ++l) {
            float lowX = -side / 2 + tile * static_cast<float>(l % 4), lowZ = -side / 2 + tile * static_cast<float>(l / 4);
            // Deals the indices out in turn: tile 5 gets 5, 21, 37 and so on. As 16 is a multiple
            // of 4, i % 4 equals l % 4 and a tile holds colliders of one kind.
            for (int i = l; i < count; i += 16) {
                btVector3 p(lowX + tile * unit(rng), 0, lowZ + tile * unit(rng));
                btCollisionObject* o = nullptr;
                switch (i % 4) {
                    case 0:  // the engine's default mover: radius 0.5, height 2, centred 1 m up
                        // Bullet's capsule height leaves out the round ends: 1.0 + 2 * 0.5 makes
                        // the 2 m.
                        o = Add(new btCapsuleShape(0.5f, 1.0f), p + btVector3(0, 1, 0), kMovers, false);
                        break;
                    case 1:
                    case 2:
                        o = Add(new btSphereShape(0.5f * size(rng)), p, i % 4 == 1 ? kEnemyVolumes : kZones, true);
                        break;
                    default: {
                        float x = size(rng), z = size(rng);
                        o = Add(new btBoxShape({x / 2, 1, z / 2}), p, kZones, true);
                    }
                }
                float a = angle(rng);
                // The start is read back from the object, not taken from p, because a capsule was
                // lifted by 1 m.
                walkers.push_back({o, o->getWorldTransform().getOrigin(),
                                   btVector3(std::cos(a), 0, std::sin(a)) * 3.0f, lowX, lowZ, lowX + tile, lowZ + tile});
            }
        }
        // Runs the first detection here, so that finding all the initial pairs stays out of the
        // timed steps.
        world.performDiscreteCollisionDetection();
    }

    int Step() {
        const float dt = 0.02f;
        for (Walker& w : walkers) {
            btVector3& p = w.position;
            // Sets the sign instead of flipping it: a walker still outside its tile on the next
            // step keeps heading inward, where a plain negation would send it out again.
            if (p.x() < w.lowX) w.velocity.setX(std::fabs(w.velocity.x()));
            if (p.x() > w.highX) w.velocity.setX(-std::fabs(w.velocity.x()));
            if (p.z() < w.lowZ) w.velocity.setZ(std::fabs(w.velocity.z()));
            if (p.z() > w.highZ) w.velocity.setZ(-std::fabs(w.velocity.z()));
            p += w.velocity * dt;
            w.object->getWorldTransform().setOrigin(p);
        }
        world.performDiscreteCollisionDetection();
        // A manifold can outlive its contact points while the bounds of its pair still overlap, so
        // those without points are not counted.
        int touching = 0;
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m)
            if (dispatcher.getManifoldByIndexInternal(m)->getNumContacts() > 0) ++touching;
        return touching;
    }
};

void BM_BulletStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Level level(count);
    int contacts = 0;
    for (auto _ : state) contacts = level.Step();
    // Rate and invert together give time per collider and step: 1000 steps of 250 colliders in one
    // second come out as 4 µs.
    state.counters["per_collider"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["contacts"] = contacts;
}

BENCHMARK(BM_BulletStep)->Arg(250)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

}  // namespace
