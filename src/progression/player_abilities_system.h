#pragma once
// The abilities at work during play. Slam and vortex are fired from the on-screen buttons: the slam
// lands 0.65 s after the tap and damages, stuns and throws back every enemy within its radius; the
// vortex spins the hero for a few seconds and hits everything within its radius at a fixed rhythm.
// The aura's contacts mark the enemies it slows (their behaviours read the factors). Dodge and
// critical hits are rolled where the hero is hit and where it strikes; this system sets their
// per-level values, once at the start of a run.
#include "engine/core/game_object.h"
#include "framework/game_system.h"
#include "framework/signals.h"

#include <vector>

namespace engine {
class Transform;
}

namespace Vornel {

class AbilitiesComponent;
class AbilitiesScreen;
class EnemyComponent;

class PlayerAbilitiesSystem final : public GameSystem {
public:
    static constexpr float kStampDelay = 0.65f;   // from the tap to the blow
    static constexpr float kSpinSpeed = 1080;     // degrees per second of the hero's model

    std::vector<engine::Ref<EnemyComponent>> stampEnemies;
    std::vector<engine::Ref<EnemyComponent>> vortexEnemies;
    std::vector<engine::Ref<EnemyComponent>> slowAuraEnemies;
    engine::Ref<AbilitiesScreen> screen;
    float stampTimer = 0;
    float vortexTimer = 0;
    float vortexWorkTimer = 0;
    float vortexDamage = 0;
    float vortexFrequency = 0;
    bool abilitiesHide = false;
    SignalEnemyDamaged* signalEnemyDamaged = nullptr;

    void OnInit() override;
    void OnUpdate() override;

    void AbilitiesParams();
    void AbilitiesEnable();
    void Stamp();
    void StampWork();
    void Vortex();
    void VortexWork();

    void StampTouched(engine::Transform* node);
    void StampDeTouched(engine::Transform* node);
    void VortexTouched(engine::Transform* node);
    void VortexDeTouched(engine::Transform* node);
    void AuraTouched(engine::Transform* node);
    void AuraDeTouched(engine::Transform* node);

private:
    AbilitiesComponent* Abilities() const;
    float Damage(float start, float perLevel, int level) const;
    // An ability's hit on a living enemy, with its signal and the vampirism heal.
    void Hit(EnemyComponent& enemy, float damage);
    void EndSpin();
    // A countdown field that falls to 0 over `time` seconds of game time.
    void CountDown(float& timer, float time);
};

}  // namespace Vornel
