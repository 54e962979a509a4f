#pragma once
// Strikes the hero while it stands in the enemy's strike reach: the first strike one full attack
// interval after it came into reach, then one every interval plus a frame (the frame after a
// strike re-arms the timer). Leaving reach holds the timer at a full interval.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Vornel {

class DifficultyConfig;
class EnemyComponent;
class GameData;
class SignalDamagePlayer;
class TriggerListenerComponent;

class EnemyDamagerComponent final : public engine::Component {
public:
    // A sphere; EnemiesSystem widens its radius by ABConfig.enemiesAttackRangeCoeff at start.
    engine::Ref<TriggerListenerComponent> playerToucher;
    bool touched = false;  // the hero is in reach
    float damage = 0;      // one strike, grown with the difficulty stage
    engine::Ref<EnemyComponent> enemy;
    float attackTimer = 0;
    engine::Ref<engine::GameObject> target;
    SignalDamagePlayer* signal = nullptr;  // fetched at start, after the run cleared the bus
    engine::Ref<GameData> game;

    void PreStart(EnemyComponent& owner, engine::GameObject& hero, GameData& gameData,
                  const DifficultyConfig& difficulty, int diffLevel);
    void PlayerTouched(engine::Transform* obj);
    void PlayerDetouched(engine::Transform* obj);
    void Upd();
};

}  // namespace Vornel
