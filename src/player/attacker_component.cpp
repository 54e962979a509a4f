/*
 * Times the hero's melee attack and plays its swings, while the installed EnemyStrikes decides who
 * is touched and hit. PreStart supplies the shared game objects and hooks the attack volume's
 * enter and exit events, which are passed on to EnemyStrikes. Upd, run once a frame, counts down
 * while GameData lists touched enemies, then calls Swing and Strike. Until PreStart has set
 * `game`, touches and updates do nothing.
 */
#include "player/attacker_component.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/render/particle_system.h"
#include "framework/configs.h"
#include "framework/game_data.h"
#include "framework/physics_listeners.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "player/player_component.h"

namespace Vornel {

void AttackerComponent::PreStart(GameData& gameData, PlayerData& playerData, ABConfig& abConfig,
                                 AbilitiesConfig& abilitiesConfig) {
    signalEnemyDamaged = &SignalBus::Get<SignalEnemyDamaged>();
    playerComponent = GetComponent<PlayerComponent>();
    game = &gameData;
    player = &playerData;
    ab = &abConfig;
    abilities = &abilitiesConfig;
    if (enemyToucher) {
        // The handlers hold a Ref and test it instead of using a bare `this`, because the event
        // may fire after this component is gone.
        enemyToucher->TriggerEnterEvent +=
            [self = engine::Ref<AttackerComponent>(this)](engine::Transform* t) {
                if (self) self->EnemyTocuhed(t);
            };
        enemyToucher->TriggerExitEvent +=
            [self = engine::Ref<AttackerComponent>(this)](engine::Transform* t) {
                if (self) self->EnemyDeTocuhed(t);
            };
    }
}

namespace {
// One pointer shared by all attackers and not owned here, so the object must outlive its use.
// While it is null, touches are dropped and a swing hits nobody.
EnemyStrikes* gStrikes = nullptr;
}  // namespace

void AttackerComponent::SetEnemyStrikes(EnemyStrikes* strikes) { gStrikes = strikes; }

void AttackerComponent::EnemyTocuhed(engine::Transform* target) {
    if (!game || !gStrikes) return;
    gStrikes->Touched(*this, target);
}

void AttackerComponent::EnemyDeTocuhed(engine::Transform* target) {
    if (!game || !gStrikes) return;
    gStrikes->Detouched(*this, target);
}

void AttackerComponent::Upd() {
    if (!game || game->dead()) return;
    auto& touched = game->enemiesTouched;
    if (touched.empty()) {
        // Reset on each frame without enemies, so the wait starts again at half an interval. With
        // a rate of 1 and frames of 0.2 the timer goes 0.5, 0.3, 0.1, -0.1 and strikes on the
        // third frame of contact.
        attackTimer = game->playerAttackRate * 0.5f;
        return;
    }
    if (attackTimer > 0)
        attackTimer -= engine::GetTime().deltaTime;
    else
        attackTimer = game->playerAttackRate;  // the frame after a strike re-arms and does not strike
    if (attackTimer >= 0) return;

    Swing();
    const engine::Vector3 centre =
        enemyToucher ? enemyToucher->transform().position() : transform().position();
    if (gStrikes) gStrikes->Strike(*this, centre);
}

void AttackerComponent::Swing() {
    // AttackIndex moves on only at the end, so the slash and the animator trigger belong to the
    // same swing.
    engine::ParticleSystem* slash = (AttackIndex == 3 ? rightToLeftSlash : leftToRightSlash).Get();
    if (slash) slash->Play();
    PlayerComponent* hero = playerComponent.Get();
    if (engine::Animator* anim = hero ? hero->Anim.Get() : nullptr)
        anim->SetTrigger("Attack " + std::to_string(AttackIndex));
    // 1, 3, 1, 3, ...: swing 2 is never played.
    AttackIndex = (AttackIndex < 2 ? AttackIndex + 1 : 0) + 1;
}

SG_TYPE(AttackerComponent, engine::Component) {
    SG_FIELD(leftToRightSlash);
    SG_FIELD(rightToLeftSlash);
    SG_FIELD(damageEffect);
    SG_FIELD(enemyToucher);
    // PreStart finds playerComponent, and the timer and swing number change during play, so these
    // three are marked transient.
    SG_FIELD(playerComponent, engine::kFieldTransient);
    SG_FIELD(attackTimer, engine::kFieldTransient);
    SG_FIELD(AttackIndex, engine::kFieldTransient);
}

}  // namespace Vornel
