#pragma once
// The hero's automatic melee attack. Every enemy entering the attack volume is remembered in
// GameData.enemiesTouched; while one is, the hero strikes at GameData.playerAttackRate: the first
// strike half an interval after an enemy came into reach, then every interval plus a frame. Each
// strike hits every remembered living enemy closer than kReach to the volume's centre, each with
// its own crit roll, push-back (never for bosses) and floating number.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"

namespace engine {
class ParticleSystem;
}

namespace Vornel {

class ABConfig;
class AbilitiesConfig;
class GameData;
class PlayerComponent;
class PlayerData;
class SignalEnemyDamaged;
class TriggerListenerComponent;

class AttackerComponent;

// What the attack asks of the enemies it touches. The enemies answer it (level/enemy_strikes.cpp,
// installed when the game is linked in), so the hero's parts never name the enemy class.
class EnemyStrikes {
public:
    virtual ~EnemyStrikes() = default;
    // Remembers the living enemy `target` belongs to in GameData.enemiesTouched, or forgets it.
    virtual void Touched(AttackerComponent& attacker, engine::Transform* target) = 0;
    virtual void Detouched(AttackerComponent& attacker, engine::Transform* target) = 0;
    // One strike: every remembered living enemy closer than kReach to `centre` is hit; the others
    // are forgotten.
    virtual void Strike(AttackerComponent& attacker, const engine::Vector3& centre) = 0;
};

class AttackerComponent final : public engine::Component {
public:
    static constexpr float kReach = 2.5f;

    engine::Ref<engine::ParticleSystem> leftToRightSlash;  // with swing 1
    engine::Ref<engine::ParticleSystem> rightToLeftSlash;  // with swing 3
    engine::Ref<engine::GameObject> damageEffect;          // template copied onto each enemy hit
    engine::Ref<TriggerListenerComponent> enemyToucher;    // the attack volume; reach is measured from it
    engine::Ref<PlayerComponent> playerComponent;
    float attackTimer = 0;
    engine::Ref<GameData> game;
    engine::Ref<PlayerData> player;
    SignalEnemyDamaged* signalEnemyDamaged = nullptr;  // fetched at start, after the run cleared the bus
    engine::Ref<ABConfig> ab;
    engine::Ref<AbilitiesConfig> abilities;
    int AttackIndex = 1;

    void PreStart(GameData& gameData, PlayerData& playerData, ABConfig& abConfig,
                  AbilitiesConfig& abilitiesConfig);
    void EnemyTocuhed(engine::Transform* target);
    void EnemyDeTocuhed(engine::Transform* target);
    void Upd();

    static void SetEnemyStrikes(EnemyStrikes* strikes);

private:
    void Swing();
};

}  // namespace Vornel
