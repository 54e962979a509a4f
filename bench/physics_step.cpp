// One physics step with N moving colliders: a quarter movers, the rest sphere and box triggers, spread
// at a constant density (one per 16 m²) over a square level on a floor. The level is 16 locations in a
// 4 x 4 tiling, each an object whose colliders wander inside its tile at 3 m/s, as a level's arenas
// keep their enemies. Reports the time per step and per collider.
//
//   BM_PhysicsStep           colliders moved by writing their transforms, then the step
//   BM_PhysicsStepWithMoves  movers moved by Move (sliding along each other), then the step
#include "engine/core/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace engine;

constexpr int kMovers = 1, kEnemyVolumes = 2, kZones = 3;

PhysicsSettings BenchSettings() {
    PhysicsSettings s;
    s.collisionMasks.fill(0);
    auto touch = [&](int a, int b) {
        s.collisionMasks[a] |= 1u << b;
        s.collisionMasks[b] |= 1u << a;
    };
    touch(0, kMovers);  // the floor
    touch(kMovers, kMovers);
    touch(kMovers, kEnemyVolumes);
    touch(kMovers, kZones);
    touch(kEnemyVolumes, kZones);
    touch(kEnemyVolumes, kEnemyVolumes);
    return s;
}

struct Level {
    Engine engine;
    PhysicsWorld* world;
    struct Walker {
        Transform* t;
        CharacterController* mover;
        Vector3 velocity;
        Vector2 low, high;  // its location's tile
    };
    std::vector<Walker> walkers;
    std::mt19937 rng{42};

    explicit Level(int count) : world(engine.AddModule(std::make_unique<PhysicsWorld>(engine, BenchSettings()))) {
        const float side = std::sqrt(16.0f * static_cast<float>(count)), tile = side / 4;
        GameObject* floor = engine.CreateGameObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {side + 10, 1, side + 10};
        std::uniform_real_distribution<float> unit(0, 1), angle(0, 6.2831853f), size(1, 3);
        for (int l = 0; l < 16; ++l) {
            Transform* location = &engine.CreateGameObject("Location")->transform();
            Vector2 low(-side / 2 + tile * static_cast<float>(l % 4), -side / 2 + tile * static_cast<float>(l / 4));
            Vector2 high = low + Vector2(tile);
            for (int i = l; i < count; i += 16) {
                GameObject* go = engine.CreateGameObject("Thing", location);
                go->transform().SetPosition({low.x + tile * unit(rng), 0, low.y + tile * unit(rng)});
                CharacterController* mover = nullptr;
                switch (i % 4) {
                    case 0:
                        go->layer = kMovers;
                        mover = go->AddComponent<CharacterController>();
                        mover->center = {0, 1, 0};
                        break;
                    case 1:
                    case 2: {
                        go->layer = i % 4 == 1 ? kEnemyVolumes : kZones;
                        auto* s = go->AddComponent<SphereCollider>();
                        s->radius = 0.5f * size(rng);
                        s->isTrigger = true;
                        break;
                    }
                    default: {
                        go->layer = kZones;
                        auto* b = go->AddComponent<BoxCollider>();
                        b->size = {size(rng), 2, size(rng)};
                        b->isTrigger = true;
                    }
                }
                float a = angle(rng);
                walkers.push_back({&go->transform(), mover, Vector3(std::cos(a), 0, std::sin(a)) * 3.0f, low, high});
            }
        }
        world->Step();
    }

    // One fixed step of wandering; walkers turn back at the edge of their tile. The locations sit at
    // the origin, so local positions are world positions.
    void Wander(bool moversUseMove) {
        const float dt = 0.02f;
        for (Walker& w : walkers) {
            const Vector3& p = w.t->localPosition();
            if (p.x < w.low.x) w.velocity.x = std::fabs(w.velocity.x);
            if (p.x > w.high.x) w.velocity.x = -std::fabs(w.velocity.x);
            if (p.z < w.low.y) w.velocity.z = std::fabs(w.velocity.z);
            if (p.z > w.high.y) w.velocity.z = -std::fabs(w.velocity.z);
            if (moversUseMove && w.mover) {
                w.mover->Move(w.velocity * dt);
            } else {
                w.t->SetLocalPosition(w.t->localPosition() + w.velocity * dt);
            }
        }
    }
};

void Run(benchmark::State& state, bool moversUseMove) {
    const int count = static_cast<int>(state.range(0));
    Level level(count);
    for (auto _ : state) {
        level.Wander(moversUseMove);
        level.world->Step();
    }
    state.counters["per_collider"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["contacts"] = static_cast<double>(level.world->contactCount());
}

void BM_PhysicsStep(benchmark::State& state) { Run(state, false); }
void BM_PhysicsStepWithMoves(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_PhysicsStep)->Arg(250)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepWithMoves)->Arg(250)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

}  // namespace
