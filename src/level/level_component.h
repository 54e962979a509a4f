#pragma once
// The index of a level: the hero's start point, every enemy, every gate and every location under
// the level root. During play the lists and the links they imply are only read; they are worked
// out once, when the level is authored, by Calculate (run by `soulgate level-calculate`) and
// stored with the scene.
//
// Calculate, from positions alone:
//  - rebuilds allGates, allEnemies and locations from the components under the level root,
//    inactive ones included; locations are stably sorted by number, so list position == number;
//  - gives every enemy its aggro group: every enemy of the level within the group radius
//    (GameConfig.enemiesGroupRadius), itself included, the boundary included;
//  - gives every location its toucher (the relay on its own object), its teleport (the first
//    active one on it or below) and the enemies and gates whose positions lie inside one of the
//    box volumes on the location's own object; a location claims an enemy or gate once however
//    many of its boxes hold it, and the enemy's or gate's `location` names the last location in
//    list order that claimed it. `boss` is the last boss claimed and is never cleared.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"

#include <string>
#include <vector>

namespace engine {
class BoxCollider;
}

namespace Vornel {

class EnemyComponent;
class GatesComponent;
class LocationComponent;

class LevelComponent final : public engine::Component {
public:
    engine::Ref<engine::Transform> playerStartPoint;
    std::vector<engine::Ref<EnemyComponent>> allEnemies;
    std::vector<engine::Ref<GatesComponent>> allGates;
    std::vector<engine::Ref<LocationComponent>> locations;

    // The group radius comes from the configuration of the scene's Bootstrap. Returns what the
    // rest of the level cannot do without (a location without a teleport), one line each; the
    // lists are calculated regardless.
    std::vector<std::string> Calculate();
    std::vector<std::string> Calculate(float groupRadius);
    // Forgets every enemy's location, then gives every enemy its aggro group within `range`.
    void Enemies(float range);
    // Whether `worldPos` lies in the box volume, faces included.
    static bool IsInsideBounds(const engine::Vector3& worldPos, const engine::BoxCollider& bc);
};

}  // namespace Vornel
