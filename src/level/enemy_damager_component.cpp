/*
 * Turns the hero's presence in a trigger sphere into timed damage signals. PreStart must run
 * first: it fixes the damage, hooks the trigger and fetches the signal. After that the trigger
 * callbacks just flip touched, and Upd reads that flag to choose the animation, run the countdown
 * and dispatch the strike.
 */
#include "level/enemy_damager_component.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "framework/configs.h"
#include "framework/game_data.h"
#include "framework/physics_listeners.h"
#include "framework/signals.h"
#include "level/enemy_component.h"
#include "util/my.h"

namespace Vornel {

void EnemyDamagerComponent::PreStart(EnemyComponent& owner, engine::GameObject& hero, GameData& gameData,
                                     const DifficultyConfig& difficulty, int diffLevel) {
    enemy = &owner;
    target = &hero;
    game = &gameData;
    const EnemyConfig* config = owner.data.Get();
    damage = My::Cost(config ? config->damage : 0, difficulty.enemiesDamageAdd, difficulty.enemiesDamageMulty,
                      diffLevel);
    if (playerToucher) {
        // The handler tests its Ref before the call, so a Ref that has become empty turns the
        // event into nothing.
        playerToucher->TriggerEnterEvent +=
            [self = engine::Ref<EnemyDamagerComponent>(this)](engine::Transform* obj) {
                if (self) self->PlayerTouched(obj);
            };
        playerToucher->TriggerExitEvent +=
            [self = engine::Ref<EnemyDamagerComponent>(this)](engine::Transform* obj) {
                if (self) self->PlayerDetouched(obj);
            };
    }
    attackTimer = (config ? config->attackRate : 0) * 0.5f;
    signal = &SignalBus::Get<SignalDamagePlayer>();
}

void EnemyDamagerComponent::PlayerTouched(engine::Transform* obj) {
    if (obj && &obj->gameObject() == target.Get()) touched = true;
}

void EnemyDamagerComponent::PlayerDetouched(engine::Transform* obj) {
    if (obj && &obj->gameObject() == target.Get()) touched = false;
}

void EnemyDamagerComponent::Upd() {
    EnemyComponent* owner = enemy.Get();
    if (!owner || !owner->data) return;
    const float attackRate = owner->data->attackRate;
    const bool caught = owner->vortex;
    if (engine::Animator* anim = owner->anim.Get()) {
        anim->SetBool("Run", !touched && !caught);
        anim->SetBool("Attack", touched && !caught);
    }
    // A vortex counts as being out of reach: the countdown starts over in full and partial
    // progress is lost.
    if (!touched || caught) {
        attackTimer = attackRate;
        return;
    }
    if (attackTimer > 0) {
        // Slowing stretches the interval: with attackRate 2 and slowauraAttack 0.5 the countdown
        // takes 4 seconds.
        float slowFactor = owner->slow && game ? game->slowauraAttack : 1.0f;
        attackTimer -= engine::GetTime().deltaTime * slowFactor;
    } else {
        attackTimer = attackRate;
    }
    // One expiry strikes once: from 0.01 a frame of 0.02 leaves -0.01 and dispatches, and the next
    // call re-arms to a positive value, which fails this test.
    if (attackTimer < 0 && signal) signal->Dispatch(damage);
}

SG_TYPE(EnemyDamagerComponent, engine::Component) {
    SG_FIELD(playerToucher);
    SG_FIELD(touched, engine::kFieldTransient);
    SG_FIELD(damage, engine::kFieldTransient);
    SG_FIELD(enemy, engine::kFieldTransient);
    SG_FIELD(attackTimer, engine::kFieldTransient);
    SG_FIELD(target, engine::kFieldTransient);
}

}  // namespace Vornel
