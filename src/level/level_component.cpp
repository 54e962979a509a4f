/*
 * Works out which enemies, gates and teleport belong to each location, and which enemies form a
 * group, from the scene tree and world positions. Calculate collects the components, has Enemies
 * reset the links and build the groups, then lets each location claim what lies inside its boxes.
 * Problems are collected as text and returned, and a location without a teleport does not stop the
 * rest.
 */
#include "level/level_component.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/physics/collider.h"
#include "framework/bootstrap.h"
#include "framework/configs.h"
#include "framework/game_config.h"
#include "framework/physics_listeners.h"
#include "level/enemy_angry_component.h"
#include "level/enemy_component.h"
#include "level/gates_component.h"
#include "level/location_component.h"
#include "level/teleport_component.h"

#include <algorithm>

namespace Vornel {

namespace {

template <class T>
bool Holds(const std::vector<engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.Get() == item; });
}

template <class T>
std::vector<engine::Ref<T>> Below(const engine::GameObject& root) {
    std::vector<T*> found = root.GetComponentsInChildren<T>(true);
    return {found.begin(), found.end()};
}

// The first enabled teleport on `go` or below it, through active objects only.
TeleportComponent* FirstActiveTeleport(const engine::GameObject& go) {
    if (!go.activeSelf()) return nullptr;
    for (TeleportComponent* t : go.GetComponents<TeleportComponent>())
        if (t->enabled()) return t;
    // The search goes depth first: a teleport deep under the first child wins over a shallow one
    // under the second.
    for (engine::Transform* child : go.transform().children())
        if (TeleportComponent* t = FirstActiveTeleport(child->gameObject())) return t;
    return nullptr;
}

}  // namespace

std::vector<std::string> LevelComponent::Calculate() {
    Bootstrap* bootstrap = engine::Engine::Get().FindObjectOfType<Bootstrap>(true);
    if (!bootstrap || !bootstrap->config) {
        return {"the scene has no Bootstrap with a GameConfig: no group radius to calculate with"};
    }
    return Calculate(bootstrap->config->enemiesGroupRadius);
}

std::vector<std::string> LevelComponent::Calculate(float groupRadius) {
    std::vector<std::string> problems;
    allGates = Below<GatesComponent>(gameObject());
    allEnemies = Below<EnemyComponent>(gameObject());
    locations = Below<LocationComponent>(gameObject());
    // LocationsSystem uses a location's number as an index into this list, so numbers have to run
    // from 0 without gaps or repeats. Numbers 2, 0, 1 sort into matching positions, but 0, 1, 3
    // would leave number 3 at position 2.
    std::stable_sort(locations.begin(), locations.end(),
                     [](const auto& a, const auto& b) { return a->number < b->number; });

    // Has to come before the loop below: it clears every enemy's location, which the loop then
    // fills in.
    Enemies(groupRadius);

    for (const auto& locationRef : locations) {
        LocationComponent& loc = *locationRef;
        loc.toucher = loc.GetComponent<TriggerListenerComponent>();
        loc.teleport = FirstActiveTeleport(loc.gameObject());
        if (loc.teleport) {
            loc.teleport->loc = &loc;
        } else {
            problems.push_back("location '" + loc.gameObject().name + "' (number " + std::to_string(loc.number) +
                               ") has no active teleport on it or below it");
        }
        // Emptied first so that running the calculation again on a stored level does not keep
        // claims from old positions.
        loc.enemies.clear();
        loc.gates.clear();
        for (engine::BoxCollider* box : loc.gameObject().GetComponents<engine::BoxCollider>()) {
            for (const auto& enemyRef : allEnemies) {
                EnemyComponent* enemy = enemyRef.Get();
                // Boxes of one location may overlap, so an enemy already claimed through an
                // earlier box is passed over.
                if (Holds(loc.enemies, enemy) || !IsInsideBounds(enemy->transform().position(), *box)) continue;
                loc.enemies.emplace_back(enemy);
                enemy->location = &loc;
                if (enemy->data && enemy->data->boss) loc.boss = enemy;
            }
            for (const auto& gateRef : allGates) {
                GatesComponent* gate = gateRef.Get();
                if (Holds(loc.gates, gate) || !IsInsideBounds(gate->transform().position(), *box)) continue;
                loc.gates.emplace_back(gate);
                gate->location = &loc;
            }
        }
    }
    return problems;
}

// Groups are measured from each enemy separately and do not chain. With range 5 and enemies at 0,
// 4 and 8 on a line, the first one's group holds 0 and 4, while the middle one's holds all three.
// An enemy without an angrier component gets no group of its own but still appears in the groups
// of others.
void LevelComponent::Enemies(float range) {
    for (const auto& e : allEnemies) {
        e->location = nullptr;
        EnemyAngryComponent* angrier = e->angrier.Get();
        if (!angrier) continue;
        angrier->group.clear();
        const engine::Vector3 at = e->transform().position();
        for (const auto& f : allEnemies)
            if (engine::Distance(at, f->transform().position()) <= range) angrier->group.push_back(f);
    }
}

bool LevelComponent::IsInsideBounds(const engine::Vector3& worldPos, const engine::BoxCollider& bc) {
    // Testing in the box's local space takes its rotation and scale into account.
    const engine::Vector3 local = bc.transform().InverseTransformPoint(worldPos);
    const engine::Vector3 p = local - bc.center + bc.size * 0.5f;
    // The point is shifted so that the box spans 0 to size, and it is inside if clamping does not
    // move it. For size 4 around center 0, local x 1 becomes 3 and stays, while local x 3 becomes
    // 5, is clamped to 4 and counts as outside. The small tolerance absorbs rounding.
    const engine::Vector3 clamped = glm::clamp(p, engine::Vector3(0.0f), bc.size);
    return engine::SqrMagnitude(clamped - p) < 1e-10f;
}

SG_TYPE(LevelComponent, engine::Component) {
    SG_FIELD(playerStartPoint);
    SG_FIELD(allEnemies);
    SG_FIELD(allGates);
    SG_FIELD(locations);
}

}  // namespace Vornel
