#pragma once
// The hero's fighting statistics and life: maximum health, damage per hit and time between
// strikes, derived from the configuration, the bought levels and the carried weapon (recomputed,
// with a full heal, on every purchase); enemy strikes taken through the dodge and the balance
// coefficients; death, the 3 s wait and the respawn at the start point with every enemy reset;
// and the hero's health bar.
#include "engine/core/game_object.h"
#include "engine/routine/routine.h"
#include "framework/game_system.h"

namespace Vornel {

class AbilitiesScreen;
class HPBar;

class PlayerHealthSystem final : public GameSystem {
public:
    static constexpr double kRespawnDelay = 3.0;
    static constexpr float kBarOverHead = 3.0f;  // metres above the hero's feet
    static constexpr float kBarOverSoul = 4.3f;  // the same with a soul carried over the head

    engine::Ref<HPBar> playerHP;
    engine::Ref<AbilitiesScreen> screen;  // shows the dodge lock-out
    float hurtThisFrame = 0;              // strikes taken since the last floating number

    void OnInit() override;
    void OnLateUpdate() override;
    void PlayerStats();
    void PlayerDamage(float damage);
    engine::Routine RespawnPlayer();
};

}  // namespace Vornel
