#pragma once
// Chases the hero: turns towards it at the enemy's rotation speed and runs straight at it, easing
// to a stop while in strike reach. There is no path finding; walls are left to the mover. Enemies
// stand on ground at height 0, so one above it is drawn down at its running speed.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Vornel {

class EnemyComponent;
class GameData;

class EnemyMoveComponent final : public engine::Component {
public:
    engine::Ref<EnemyComponent> enemy;
    engine::Ref<engine::Transform> looker;  // child "looker": its facing is the wanted heading
    engine::Ref<engine::GameObject> target;
    float speed = 0;  // units per second
    engine::Ref<GameData> game;

    void PreStart(EnemyComponent& owner, engine::GameObject& hero, GameData& gameData);
    void Upd();
};

}  // namespace Vornel
