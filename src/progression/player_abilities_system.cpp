/*
 * Runs the hero's stamp, vortex and slowing aura. Trigger listeners keep a list of the enemies
 * within each ability's reach; the screen's buttons start the stamp and the vortex, which work
 * through those lists and deal their damage through Hit. The stamp lands once after a delay, while
 * the vortex is driven frame by frame from OnUpdate until EndSpin tidies up. Cooldowns are counted
 * down by tweens, but the spin's own time is counted in VortexWork. The aura has no button and
 * acts as enemies enter and leave.
 */
#include "progression/player_abilities_system.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/ability_values.h"
#include "framework/configs.h"
#include "framework/game_data.h"
#include "framework/game_sounds.h"
#include "framework/physics_listeners.h"
#include "framework/player_data.h"
#include "level/enemy_component.h"
#include "level/level_component.h"
#include "player/abilities_component.h"
#include "player/player_component.h"
#include "player/vampirism.h"
#include "progression/abilities_screen.h"

#include <algorithm>

namespace Vornel {

namespace {

using EnemyList = std::vector<engine::Ref<EnemyComponent>>;

bool Contains(const EnemyList& list, EnemyComponent* enemy) {
    return std::find(list.begin(), list.end(), engine::Ref<EnemyComponent>(enemy)) != list.end();
}

// Tells whether the enemy was listed, so the exit handlers can ignore one that never entered or
// that OnUpdate has already dropped. Erasing one match is enough because the enter handlers add no
// duplicates.
bool Remove(EnemyList& list, EnemyComponent* enemy) {
    auto it = std::find(list.begin(), list.end(), engine::Ref<EnemyComponent>(enemy));
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

void Show(const engine::Ref<engine::GameObject>& go, bool visible) {
    if (go) go->SetActive(visible);
}

// Marks an enemy as held by the vortex. The flag and the effect last until EndSpin clears them on
// the level's enemies, so callers use it only during a spin and leave bosses out.
void Catch(EnemyComponent& enemy) {
    enemy.vortex = true;
    if (enemy.anim) enemy.anim->SetBool("Vortex", true);
    Show(enemy.vortexEffect, true);
}

// Ties a pair of member functions to one trigger. The system is looked up at each event, so a
// trigger that outlives it calls nothing, and a trigger that is not set is skipped.
template <class Handler>
void Subscribe(TriggerListenerComponent* toucher, PlayerAbilitiesSystem* system, Handler enter, Handler exit) {
    if (!toucher) return;
    engine::Ref<PlayerAbilitiesSystem> self(system);
    toucher->TriggerEnterEvent += [self, enter](engine::Transform* t) {
        if (PlayerAbilitiesSystem* s = self.Get()) (s->*enter)(t);
    };
    toucher->TriggerExitEvent += [self, exit](engine::Transform* t) {
        if (PlayerAbilitiesSystem* s = self.Get()) (s->*exit)(t);
    };
}

}  // namespace

AbilitiesComponent* PlayerAbilitiesSystem::Abilities() const {
    const PlayerComponent* hero = game->Player.Get();
    return hero ? hero->abilities.Get() : nullptr;
}

void PlayerAbilitiesSystem::OnInit() {
    // Kept so that Hit need not look the signal up for every blow.
    signalEnemyDamaged = &SignalBus::Get<SignalEnemyDamaged>();
    screen = engine::Engine::Get().FindObjectOfType<AbilitiesScreen>(true);
    if (AbilitiesScreen* s = screen.Get()) {
        engine::Ref<PlayerAbilitiesSystem> self(this);
        if (s->stampButton)
            s->stampButton->onClick += [self] {
                if (self) self->Stamp();
            };
        if (s->vortexButton)
            s->vortexButton->onClick += [self] {
                if (self) self->Vortex();
            };
    }
    if (AbilitiesComponent* a = Abilities()) {
        using S = PlayerAbilitiesSystem;
        Subscribe(a->stampToucher.Get(), this, &S::StampTouched, &S::StampDeTouched);
        Subscribe(a->vortexToucher.Get(), this, &S::VortexTouched, &S::VortexDeTouched);
        Subscribe(a->auraToucher.Get(), this, &S::AuraTouched, &S::AuraDeTouched);
    }
    AbilitiesParams();
    // Only the buttons and icons are refreshed on this signal; the radii and factors come from the
    // AbilitiesParams call above.
    listening += SignalBus::Get<SignalAbilityUpgraded>().AddListener(this, &PlayerAbilitiesSystem::AbilitiesEnable);
    AbilitiesEnable();
}

// Turns the stored ability levels into working values. The game-wide chances and factors are
// written first, so they are set even when there is no hero to carry the triggers.
void PlayerAbilitiesSystem::AbilitiesParams() {
    const AbilitiesConfig& c = *abilities;
    const int aura = player->slowAuraLevel;
    game->dodgeChance = AbilityValues::DodgeChance(c, player->dodgeLevel);
    game->vamp = AbilityValues::Vampirism(c, player->vampLevel);
    game->slowauraAttack = AbilityValues::AuraAttackFactor(c, aura);
    game->slowauraMove = AbilityValues::AuraMoveFactor(c, aura);
    AbilitiesComponent* a = Abilities();
    if (!a) return;
    AbilitiesComponent::SetRadius(a->stampToucher.Get(), AbilityValues::StampRadius(c, player->stampLevel));
    AbilitiesComponent::SetRadius(a->vortexToucher.Get(), AbilityValues::VortexRadius(c, player->vortexLevel));
    AbilitiesComponent::SetRadius(a->auraToucher.Get(), AbilityValues::AuraRadius(c, aura));
    Show(a->aura, aura > 0);
}

// An ability's button or icon is visible only from level 1 up, so an ability not yet learned
// cannot be started from the screen.
void PlayerAbilitiesSystem::AbilitiesEnable() {
    AbilitiesScreen* s = screen.Get();
    if (!s) return;
    if (s->stampButton) s->stampButton->gameObject().SetActive(player->stampLevel > 0);
    if (s->vortexButton) s->vortexButton->gameObject().SetActive(player->vortexLevel > 0);
    Show(s->vampIcon, player->vampLevel > 0);
    Show(s->auraIcon, player->slowAuraLevel > 0);
    Show(s->dodgeIcon, player->dodgeLevel > 0);
}

float PlayerAbilitiesSystem::Damage(float start, float perLevel, int level) const {
    return AbilityValues::AbilityDamage(start, perLevel, level, *ab, *player, game->weapon.Get(), *parametres);
}

// Runs a timer down to 0 linearly over its own length: a cooldown of 8 reads 6 after 2 seconds.
// The tween writes through a raw pointer guarded only by the check on this system, so the timer
// must be one of its members, not a local.
void PlayerAbilitiesSystem::CountDown(float& timer, float time) {
    engine::Ref<PlayerAbilitiesSystem> self(this);
    float* field = &timer;
    engine::Tweens()
        .Value(time, 0.0f, time,
               [self, field](float v) {
                   if (self) *field = v;
               })
        .SetEase(engine::Ease::Linear)
        .SetTarget(this);
}

// The one path for ability damage: hurt, announce, then heal. Vampirism is given the full damage
// figure, even when the enemy had less health left than that.
void PlayerAbilitiesSystem::Hit(EnemyComponent& enemy, float damage) {
    enemy.Damage(damage);
    if (signalEnemyDamaged) signalEnemyDamaged->Dispatch(&enemy, damage, false);
    PlayerComponent* hero = game->Player.Get();
    HealByVampirism(*game, *player, damage, hero ? &hero->transform() : nullptr);
}

void PlayerAbilitiesSystem::Stamp() {
    // The stamp also waits for a running spin to end, whereas Vortex does not look at the stamp's
    // cooldown.
    if (game->playerHealth() <= 0 || stampTimer > 0 || vortexWorkTimer > 0) return;
    PlayerComponent* hero = game->Player.Get();
    if (engine::Animator* anim = hero ? hero->Anim.Get() : nullptr) anim->SetTrigger("Stamp");
    // Set at once, not left to the tween's first step, so a second press straight after this one
    // is already refused.
    stampTimer = abilities->stampCooldown;
    CountDown(stampTimer, abilities->stampCooldown);
    if (AbilitiesScreen* s = screen.Get()) AbilitiesScreen::Reload(s->stampReload.Get(), abilities->stampCooldown);
    engine::Ref<PlayerAbilitiesSystem> self(this);
    engine::Tweens()
        .DelayedCall(kStampDelay,
                     [self] {
                         if (self) self->StampWork();
                     })
        .SetTarget(this);
}

// The blow itself, kStampDelay after the press. The list, the hero's position and the damage are
// all read now, so an enemy that walked in during the delay is struck and one that walked out is
// not.
void PlayerAbilitiesSystem::StampWork() {
    if (AbilitiesComponent* a = Abilities()) AbilitiesComponent::Play(a->stampEffect.Get());
    SignalBus::Get<SignalCameraShake>().Dispatch(1, 1);
    game->Vibro(GameHaptics::Slam);
    GameSounds::Play(Sounds::Slam);

    const AbilitiesConfig& c = *abilities;
    const float damage = Damage(c.stampDamageStart, c.stampDamagePerLevel, player->stampLevel);
    const PlayerComponent* hero = game->Player.Get();
    const engine::Vector3 from = hero ? hero->transform().position() : engine::Vector3(0, 0, 0);
    // A hit may kill, and a death's listeners may touch the lists: walk a copy.
    const EnemyList struck = stampEnemies;
    for (const auto& ref : struck) {
        EnemyComponent* enemy = ref.Get();
        // Tested again for each entry, because an earlier hit in this same walk may have removed
        // or killed a later one.
        if (!enemy || enemy->health <= 0) continue;
        Hit(*enemy, damage);
        if (enemy->health <= 0) continue;  // the fallen are neither stunned nor thrown
        enemy->stun = c.stampStunDuration;
        enemy->SetCollision(false);
        Show(enemy->stunEffect, true);
        // Bosses are hurt and stunned like the others but keep their ground.
        if (enemy->IsBoss()) continue;
        engine::Transform& t = enemy->transform();
        const engine::Vector3 at = t.position();
        engine::Vector3 d = at - from;
        d.y = 0;
        // The push is horizontal, directly away from the hero. An enemy at almost the same spot
        // has no usable direction, so it gets zero instead of a division by a tiny length. From
        // (0, 0, 0), an enemy at (3, 0, 4) has direction (0.6, 0, 0.8), and a power of 5 sends it
        // to (6, 0, 8).
        d = engine::Magnitude(d) > 1e-4f ? engine::Normalized(d) : engine::Vector3(0, 0, 0);
        engine::Tweens()
            .MoveTo(t, engine::Vector3(at.x + c.stampMovePower * d.x, 0, at.z + c.stampMovePower * d.z),
                    c.stampMoveDuration)
            .SetEase(engine::Ease::OutQuart);
    }
}

void PlayerAbilitiesSystem::Vortex() {
    if (game->playerHealth() <= 0 || vortexTimer > 0) return;
    PlayerComponent* hero = game->Player.Get();
    if (engine::Animator* anim = hero ? hero->Anim.Get() : nullptr) anim->SetTrigger("Vortex");
    const AbilitiesConfig& c = *abilities;
    vortexWorkTimer = c.vortexDuration;
    vortexTimer = c.vortexCooldown;
    CountDown(vortexTimer, c.vortexCooldown);
    if (AbilitiesScreen* s = screen.Get()) AbilitiesScreen::Reload(s->vortexReload.Get(), c.vortexCooldown);
    // Fixed for the whole spin; the ticks in VortexWork reuse it.
    vortexDamage = Damage(c.vortexDamageStart, c.vortexDamagePerLevel, player->vortexLevel);
    if (AbilitiesComponent* a = Abilities()) Show(a->vortexEffect, true);
    GameSounds::Play(Sounds::Vortex);
    // Catches those already in reach; VortexTouched catches those who come in while the spin
    // lasts.
    for (const auto& ref : vortexEnemies)
        if (EnemyComponent* enemy = ref.Get(); enemy && !enemy->IsBoss()) Catch(*enemy);
}

// One frame of the spin. The remaining time is reduced before anything else, so the frame that
// uses it up ends the spin and deals no damage.
void PlayerAbilitiesSystem::VortexWork() {
    if (vortexWorkTimer <= 0) {
        vortexWorkTimer = 0;
        return;
    }
    const float dt = engine::GetTime().deltaTime;
    vortexWorkTimer -= dt;
    // A spin whose time ran out exactly is over too, or it would never be tidied up.
    if (vortexWorkTimer <= 0) return EndSpin();

    game->Vibro(GameHaptics::Vortex);
    PlayerComponent* hero = game->Player.Get();
    if (engine::Animator* anim = hero ? hero->Anim.Get() : nullptr) {
        engine::Transform& model = anim->transform();
        // Turns the hero's model, not the hero's own transform. The angle is scaled by the frame
        // time, so the speed does not depend on the frame rate.
        model.SetLocalRotation(engine::AngleAxis(kSpinSpeed * dt, engine::vec3::up) * model.localRotation());
    }
    // vortexFrequency is the time left to the next tick, not a rate. The frame that brings it to 0
    // still returns, and the one after it strikes: with an interval of 0.5 and frames of 0.25, a
    // tick is followed by two quiet frames and the third strikes.
    if (vortexFrequency > 0) {
        vortexFrequency -= dt;
        return;
    }
    vortexFrequency = abilities->vortexDamageFrequency;
    const EnemyList caught = vortexEnemies;
    // Bosses are never caught but do take these ticks; only the dead are skipped.
    for (const auto& ref : caught)
        if (EnemyComponent* enemy = ref.Get(); enemy && enemy->health > 0) Hit(*enemy, vortexDamage);
}

void PlayerAbilitiesSystem::EndSpin() {
    vortexWorkTimer = 0;
    PlayerComponent* hero = game->Player.Get();
    if (engine::Animator* anim = hero ? hero->Anim.Get() : nullptr) {
        // Drops the turn that the spin has built up, so the model faces the way its parent does
        // again.
        anim->transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
        // A hero who died during the spin is not sent back to the idle animation.
        if (!game->dead) anim->SetTrigger("Idle");
    }
    if (AbilitiesComponent* a = Abilities()) Show(a->vortexEffect, false);
    // Every enemy, those outside any location too: one left caught would never strike again.
    if (const LevelComponent* level = game->level.Get())
        for (const auto& ref : level->allEnemies)
            if (EnemyComponent* enemy = ref.Get()) {
                Show(enemy->vortexEffect, false);
                enemy->vortex = false;
            }
}

void PlayerAbilitiesSystem::OnUpdate() {
    const bool hide = game->screenHoldsPlay();
    // The screen is switched only when the state changes, not on every frame.
    if (hide != abilitiesHide) {
        abilitiesHide = hide;
        if (AbilitiesScreen* s = screen.Get()) s->gameObject().SetActive(!hide);
    }
    if (game->dodgeTimer > 0)
        game->dodgeTimer -= engine::GetTime().deltaTime;
    else
        game->dodgeTimer = 0;
    // Runs before the lists are cleaned, so enemies killed by this frame's tick leave them in the
    // same frame.
    VortexWork();
    // Walks backwards because an erase shifts the entries behind it, which have already been
    // visited; going forwards would skip one.
    for (EnemyList* list : {&vortexEnemies, &stampEnemies})
        for (size_t i = list->size(); i-- > 0;)
            if (!(*list)[i] || (*list)[i]->health <= 0) list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
}

// Each enemy is listed once, or a single stamp would hit it twice. Nodes that belong to no enemy
// are ignored.
void PlayerAbilitiesSystem::StampTouched(engine::Transform* node) {
    EnemyComponent* enemy = EnemyOf(*game, node);
    if (enemy && !Contains(stampEnemies, enemy)) stampEnemies.emplace_back(enemy);
}

void PlayerAbilitiesSystem::StampDeTouched(engine::Transform* node) {
    if (EnemyComponent* enemy = EnemyOf(*game, node)) Remove(stampEnemies, enemy);
}

void PlayerAbilitiesSystem::VortexTouched(engine::Transform* node) {
    EnemyComponent* enemy = EnemyOf(*game, node);
    if (!enemy) return;
    if (!Contains(vortexEnemies, enemy)) vortexEnemies.emplace_back(enemy);
    if (vortexWorkTimer <= 0) return;
    // Goes over the whole list, not just the newcomer, so it also raises again the animation flags
    // that VortexDeTouched lowered.
    for (const auto& ref : vortexEnemies)
        if (EnemyComponent* e = ref.Get(); e && !e->IsBoss()) Catch(*e);
}

void PlayerAbilitiesSystem::VortexDeTouched(engine::Transform* node) {
    EnemyComponent* enemy = EnemyOf(*game, node);
    if (!enemy || !Remove(vortexEnemies, enemy)) return;
    Show(enemy->vortexEffect, false);
    // Only the animation flag: the enemy stays caught (no strikes) until the spin ends.
    for (const auto& ref : vortexEnemies)
        if (EnemyComponent* e = ref.Get(); e && e->anim) e->anim->SetBool("Vortex", false);
}

// Slows an enemy for as long as it stays inside. The frost shows only once the aura has been
// learned, though the flag and the animator value are set at any level.
void PlayerAbilitiesSystem::AuraTouched(engine::Transform* node) {
    EnemyComponent* enemy = EnemyOf(*game, node);
    if (!enemy || Contains(slowAuraEnemies, enemy)) return;
    slowAuraEnemies.emplace_back(enemy);
    enemy->slow = true;
    if (enemy->anim) enemy->anim->SetFloat("SlowValue", game->slowauraAttack);
    if (player->slowAuraLevel > 0) Show(enemy->frostEffect, true);
}

// Undoes all that AuraTouched did, with 1 as the animator's normal value. An enemy that is not
// listed is left alone.
void PlayerAbilitiesSystem::AuraDeTouched(engine::Transform* node) {
    EnemyComponent* enemy = EnemyOf(*game, node);
    if (!enemy || !Remove(slowAuraEnemies, enemy)) return;
    enemy->slow = false;
    Show(enemy->frostEffect, false);
    if (enemy->anim) enemy->anim->SetFloat("SlowValue", 1);
}

SG_SYSTEM(PlayerAbilitiesSystem, GameSystem) {
    SG_FIELD(stampEnemies, engine::kFieldTransient);
    SG_FIELD(vortexEnemies, engine::kFieldTransient);
    SG_FIELD(slowAuraEnemies, engine::kFieldTransient);
    SG_FIELD(screen, engine::kFieldTransient);
    SG_FIELD(stampTimer, engine::kFieldTransient);
    SG_FIELD(vortexTimer, engine::kFieldTransient);
    SG_FIELD(vortexWorkTimer, engine::kFieldTransient);
    SG_FIELD(vortexDamage, engine::kFieldTransient);
    SG_FIELD(vortexFrequency, engine::kFieldTransient);
    SG_FIELD(abilitiesHide, engine::kFieldTransient);
}

}  // namespace Vornel
