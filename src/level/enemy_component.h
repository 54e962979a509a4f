#pragma once
// One enemy of the level (a skeleton or a boss): its health and state. Enemies are placed by the
// level author and live for the whole run; they are only ever killed and reset, never created or
// destroyed. EnemiesSystem prepares each one (PreStart) and drives the angry ones (Upd); the enemy
// drives its three behaviour parts, the damager before the mover.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"

namespace engine {
class Animator;
class CharacterController;
class ParticleSystem;
}  // namespace engine

namespace Vornel {

class DifficultyConfig;
class EnemyAngryComponent;
class EnemyConfig;
class EnemyDamagerComponent;
class EnemyMoveComponent;
class GameData;
class HPBar;
class LocationComponent;

class EnemyComponent final : public engine::Component {
public:
    engine::Ref<EnemyAngryComponent> angrier;
    engine::Ref<EnemyDamagerComponent> damager;
    engine::Ref<EnemyMoveComponent> mover;
    engine::Ref<engine::Animator> anim;
    engine::Ref<LocationComponent> location;
    engine::Ref<engine::GameObject> frostEffect;
    engine::Ref<engine::GameObject> vortexEffect;
    engine::Ref<HPBar> hpBar;
    bool hideAtDeath = false;
    engine::Ref<engine::ParticleSystem> deathFX;
    float maxHealth = 0;
    float health = 0;  // <= 0: dead
    engine::Ref<EnemyConfig> data;
    bool angry = false;
    engine::Ref<engine::CharacterController> Char;
    float stun = 0;  // seconds left
    engine::Ref<engine::GameObject> stunEffect;
    bool slow = false;
    bool vortex = false;
    engine::Ref<GameData> game;
    engine::Vector3 pos{0, 0, 0};
    engine::Quaternion rot{1, 0, 0, 0};

    // Scales health by the difficulty stage, prepares the behaviour parts and records the spawn pose.
    void PreStart(engine::GameObject& target, GameData& gameData, const DifficultyConfig& difficulty,
                  int diffLevel);
    void Upd();
    // Living enemies only: a second call on a dead one would run the death again.
    void Damage(float damage);
    void Kill();
    void Stun();
    void Respawn();

    bool IsBoss() const;
    // Switches the character mover's collision.
    void SetCollision(bool on);
};

// The enemy whose scene object is `node`'s, through GameData.dictTransEnemy; null for anything else.
EnemyComponent* EnemyOf(const GameData& game, const engine::Transform* node);

}  // namespace Vornel
