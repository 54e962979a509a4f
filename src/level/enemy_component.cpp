/*
 * Holds an enemy's life cycle: prepared once, updated while angry, damaged, killed and put back at
 * its spawn pose. Health decides between life and death, and the angry flag decides whether Upd
 * does its work. Damage leads into Kill, which announces the death by signal, and Respawn undoes
 * what Kill did. PreStart must come first, because Respawn returns to the health and pose it
 * records.
 */
#include "level/enemy_component.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/physics/character_controller.h"
#include "engine/render/particle_system.h"
#include "framework/configs.h"
#include "framework/game_data.h"
#include "framework/signals.h"
#include "level/enemy_angry_component.h"
#include "level/enemy_damager_component.h"
#include "level/enemy_move_component.h"
#include "level/hp_bar.h"
#include "level/location_component.h"
#include "util/my.h"

namespace Vornel {

namespace {
// Accepts an empty reference, so effects are optional for an enemy.
void Show(const engine::Ref<engine::GameObject>& go, bool visible) {
    if (go) go->SetActive(visible);
}
}  // namespace

// An enemy without data counts as an ordinary one.
bool EnemyComponent::IsBoss() const {
    return data && data->boss;
}

void EnemyComponent::SetCollision(bool on) {
    if (Char) Char->SetEnabled(on);
}

void EnemyComponent::PreStart(engine::GameObject& target, GameData& gameData,
                              const DifficultyConfig& difficulty, int diffLevel) {
    maxHealth = My::Cost(data ? data->health : 0, difficulty.enemiesHealthAdd, difficulty.enemiesHealthMulty,
                         diffLevel);
    anim = gameObject().GetComponentInChildren<engine::Animator>(true);
    if (angrier) angrier->PreStart(target);
    if (damager) damager->PreStart(*this, target, gameData, difficulty, diffLevel);
    if (mover) mover->PreStart(*this, target, gameData);
    game = &gameData;
    health = maxHealth;
    // Recorded before the enemy has moved; Respawn returns it to exactly this pose.
    pos = transform().position();
    rot = transform().rotation();
}

void EnemyComponent::Upd() {
    // Counts down before the test below, so an enemy acts again in the very frame its stun runs
    // out.
    Stun();
    if (!angry || health <= 0) return;
    // The bar and the Angry flag are refreshed ahead of the stun test, so they stay current on a
    // stunned enemy.
    if (hpBar) hpBar->Upd();
    if (anim) anim->SetBool("Angry", true);
    if (stun > 0) return;  // a stunned enemy neither strikes nor moves
    if (damager) damager->Upd();
    if (mover) mover->Upd();
}

void EnemyComponent::Stun() {
    if (stun <= 0) {
        stun = 0;
        return;
    }
    // With 0.1 seconds left and frames of 0.04, the values are 0.06, 0.02 and -0.02. The third
    // call ends the stun and the next one resets the timer to 0.
    stun -= engine::GetTime().deltaTime;
    // The health test keeps a stun that ends after death from giving the body its collision back.
    if (stun < 0 && health > 0) {
        Show(stunEffect, false);
        SetCollision(true);
    }
}

void EnemyComponent::Damage(float damage) {
    if (!IsBoss() && anim) anim->SetTrigger("Damage");  // bosses never flinch
    // Health may drop below zero; it is not clamped, and readers test for zero or less.
    health -= damage;
    if (health <= 0) Kill();
}

void EnemyComponent::Kill() {
    if (anim) anim->SetBool("Vortex", false);
    vortex = false;
    Show(stunEffect, false);
    // The effect is detached before the enemy may be deactivated, since an inactive parent would
    // hide it too.
    if (engine::ParticleSystem* fx = deathFX.Get()) {
        // Stays in the world where the enemy fell.
        fx->transform().SetParent(nullptr);
        fx->transform().SetPosition(transform().position() + engine::Vector3(0, 1.5f, 0));
        fx->gameObject().SetActive(true);
        for (engine::ParticleSystem* p : fx->gameObject().GetComponentsInChildren<engine::ParticleSystem>()) p->Play();
    }
    // The enemy either vanishes at once or stays active to play its death animation.
    if (hideAtDeath)
        gameObject().SetActive(false);
    else if (anim)
        anim->SetTrigger("Death");
    if (hpBar) hpBar->SetAlive(false);
    SetCollision(false);
    Show(frostEffect, false);
    Show(vortexEffect, false);
    // Sent last, so listeners find the bar, collision and effects already switched to their dead
    // state.
    SignalBus::Get<SignalEnemyDied>().Dispatch(this);
}

void EnemyComponent::Respawn() {
    if (hpBar) hpBar->SetAlive(true);
    vortex = false;
    Show(stunEffect, false);
    if (anim) {
        for (const char* flag : {"Vortex", "Run", "Angry", "Attack"}) anim->SetBool(flag, false);
        anim->SetFloat("SlowValue", 1);
        anim->SetTrigger("Respawn");
    }
    // Needed for enemies that hideAtDeath switched off.
    gameObject().SetActive(true);
    // Collision is off while the enemy is moved home and comes back only at the new pose.
    SetCollision(false);
    transform().SetPositionAndRotation(pos, rot);
    SetCollision(true);
    // Restored before the bar's Upd, so that the bar is refreshed with full health.
    health = maxHealth;
    if (hpBar) hpBar->Upd();
    // Forgets that the hero was in reach, as the enemy now stands elsewhere.
    if (damager) damager->touched = false;
    angry = false;
    slow = false;
    Show(frostEffect, false);
    Show(vortexEffect, false);
}

EnemyComponent* EnemyOf(const GameData& game, const engine::Transform* node) {
    if (!node) return nullptr;
    // Uses find rather than indexing, so an unknown object adds no entry. Only the enemy's own
    // game object matches, not its children.
    auto it = game.dictTransEnemy.find(node->gameObject().Id());
    return it == game.dictTransEnemy.end() ? nullptr : it->second.Get();
}

SG_TYPE(EnemyComponent, engine::Component) {
    SG_FIELD(angrier);
    SG_FIELD(damager);
    SG_FIELD(mover);
    SG_FIELD(location);
    SG_FIELD(hideAtDeath);
    SG_FIELD(deathFX);
    SG_FIELD(data);
    SG_FIELD(Char);
    SG_FIELD(stunEffect);
    // Run-time state, set at start and during play.
    SG_FIELD(anim, engine::kFieldTransient);
    SG_FIELD(frostEffect, engine::kFieldTransient);
    SG_FIELD(vortexEffect, engine::kFieldTransient);
    SG_FIELD(hpBar, engine::kFieldTransient);
    SG_FIELD(maxHealth, engine::kFieldTransient);
    SG_FIELD(health, engine::kFieldTransient);
    SG_FIELD(angry, engine::kFieldTransient);
    SG_FIELD(stun, engine::kFieldTransient);
    SG_FIELD(slow, engine::kFieldTransient);
    SG_FIELD(vortex, engine::kFieldTransient);
    SG_FIELD(pos, engine::kFieldTransient);
    SG_FIELD(rot, engine::kFieldTransient);
}

}  // namespace Vornel
