/*
 * Keeps the hero's derived fighting values in the shared GameData and PlayerData records and turns
 * damage signals into a dodge, a loss of health or a death. OnInit subscribes to the signals and
 * computes the values once; upgrade signals later run the same computation again. A strike lowers
 * health at once but only adds to hurtThisFrame, which OnLateUpdate shows as one number and
 * clears. When health runs out, PlayerDamage starts RespawnPlayer, a routine that keeps game->dead
 * raised across its wait and then puts hero and locations back.
 */
#include "run/player_health_system.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/text.h"
#include "feedback/number_text.h"
#include "framework/ability_values.h"
#include "framework/bootstrap.h"
#include "framework/configs.h"
#include "framework/game_config.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "framework/zestoro_helper.h"
#include "level/hp_bar.h"
#include "level/level_component.h"
#include "level/location_component.h"
#include "player/player_component.h"
#include "player/screen_point.h"
#include "progression/abilities_screen.h"
#include "world/soul_component.h"

#include <algorithm>
#include <cmath>

namespace Vornel {

namespace {
const engine::Color kDodgeColor{0, 1, 1, 1};
const engine::Color kHurtColor{1, 0.2f, 0.2f, 1};
}  // namespace

// The weapon must already be in game->weapon when this runs, because PlayerStats reads it straight
// away; FinalizeLoading::OnInit puts it there. The last call gives the run its first set of values
// without waiting for a purchase.
void PlayerHealthSystem::OnInit() {
    screen = engine::Engine::Get().FindObjectOfType<AbilitiesScreen>(true);
    listening += SignalBus::Get<SignalDamagePlayer>().AddListener(this, &PlayerHealthSystem::PlayerDamage);
    listening += SignalBus::Get<SignalParamsUpgraded>().AddListener(this, &PlayerHealthSystem::PlayerStats);
    listening += SignalBus::Get<SignalAbilityUpgraded>().AddListener(this, &PlayerHealthSystem::PlayerStats);
    PlayerStats();
}

// Computes every value anew from the configuration and the stored levels instead of adding to the
// previous result, so calling it repeatedly never stacks a bonus. With no weapon the addition is 0
// and both factors are 1, which leaves the hero's own values unchanged.
void PlayerHealthSystem::PlayerStats() {
    const WeaponConfig* weapon = game->weapon.Get();
    const float damageAdd = weapon ? weapon->DamageAdd : 0;
    const float damageMulty = weapon ? weapon->DamageMulty : 1;
    const float rateMulty = weapon ? weapon->AttackRateMulty : 1;

    // The new maximum has to be written before Restore, which takes it as the health to refill to.
    // The weapon's flat bonus below is added before its factor: with start damage 10, 2 per
    // strength level, level 3, a bonus of 4 and a factor of 1.5, a hit does (10 + 6 + 4) * 1.5 =
    // 30.
    player->maxHealth =
        config->playerStartHealth + parametres->enduranceMaxHealthAdd * player->enduranceLevel;
    game->vitals.Restore(player->maxHealth);
    game->playerDamage = (config->playerStartDamage +
                          parametres->strengthAdditionalDamage * player->strengthLevel + damageAdd) *
                         damageMulty;
    // The floor applies before the weapon factor: a fast weapon may go below it.
    const float interval =
        config->PlayerStartAttackRate *
        std::pow(1 - parametres->agilityAttackTimeReduceMulty, static_cast<float>(player->agilityLevel));
    // Each agility level multiplies the interval by the same fraction: from 1 s with a reduction
    // of 0.1, level 2 gives 0.81 s. If the interval falls to 0.4 s and the minimum is 0.5 s, a
    // weapon factor of 0.8 still brings the result to 0.4 s.
    game->playerAttackRate = std::max(parametres->agilityAttackTimeMin, interval) * rateMulty;
    Bootstrap::Instance()->SaveGame();
}

// Handles one strike. A dodge returns before any health is lost or anything is added to the
// floating number, and it starts a lock-out; while dodgeTimer is above 0 the next strikes land
// whatever the random draw says.
void PlayerHealthSystem::PlayerDamage(float damage) {
    PlayerComponent* hero = game->Player.Get();
    engine::Transform* heroNode = hero ? &hero->transform() : nullptr;
    const float r = engine::GetRandom().Value();
    if (r < game->dodgeChance && game->dodgeTimer <= 0) {
        game->FloatingText("DODGE", kDodgeColor, heroNode, false);
        game->dodgeTimer = AbilityValues::DodgeLock(*abilities, player->dodgeLevel);
        if (AbilitiesScreen* s = screen.Get()) s->ReloadDodge(game->dodgeTimer);
        return;
    }
    // Both coefficients scale the raw strike: 10 damage with 0.5 and 1.2 becomes 6. The scaled
    // value is what the health loses and what the floating number adds up.
    const float d = player->damageCoeff * ab->enemiesDamageCoeff * damage;
    game->vitals.TakeDamage(d);
    // Once RespawnPlayer has raised the dead flag, further strikes at zero health do not start a
    // second respawn.
    if (game->playerHealth() <= 0 && !game->dead) StartRoutine(RespawnPlayer());
    hurtThisFrame += d;  // shown once at the frame's end: strikes landing together read as one number
}

// Runs in two halves around the wait: first the death is shown and announced with the dead flag
// up, then health, position, locations and animation are reset.
engine::Routine PlayerHealthSystem::RespawnPlayer() {
    game->Vibro(GameHaptics::Death);
    PlayerComponent* hero = game->Player.Get();
    if (engine::Animator* anim = hero ? hero->Anim.Get() : nullptr) {
        anim->SetBool("Run", false);
        anim->SetBool("Attack", false);
        anim->SetTrigger("Death");
    }
    game->dead = true;  // stops the hero's strikes and moves and every enemy
    game->enemiesTouched.clear();
    SignalBus::Get<SignalPlayerDied>().Dispatch();

    co_await engine::Wait(kRespawnDelay);

    SignalBus::Get<SignalplayerChangedLocation>().Dispatch();
    game->vitals.Restore(player->maxHealth);
    game->enemiesTouched.clear();
    // Looked up again because three seconds have passed, and the pointer taken before the wait may
    // no longer be valid.
    hero = game->Player.Get();
    const LevelComponent* level = game->level.Get();
    if (hero) {
        engine::CharacterController* mover = hero->Char.Get();
        // The controller is switched off while the node jumps to the start point, and comes back
        // on even when there is no start point to jump to.
        if (mover) mover->SetEnabled(false);
        if (const engine::Transform* start = level ? level->playerStartPoint.Get() : nullptr)
            hero->transform().SetPositionAndRotation(start->position(), start->rotation());
        if (mover) mover->SetEnabled(true);
    }
    // Cleared only after health is full again; with health still at zero, the next strike would
    // pass the death check and start another respawn.
    game->dead = false;
    // The stored difficulty counts from 0 and the reported stage from 1, so difficulty 0 is sent
    // as stage 1.
    ZestoroHelper::Instance().LevelFailed(ZestoroParam("reason", "player_died"),
                                          ZestoroParam("stage", player->difficulty + 1));
    if (hero) {
        if (LocationComponent* location = hero->location.Get()) location->Respawn();
        hero->location = nullptr;
        if (engine::Animator* anim = hero->Anim.Get()) anim->SetTrigger("Idle");
    }
    // Goes through every location of the level, not just the one the hero died in.
    if (level)
        for (const auto& location : level->locations)
            if (location) location->Respawn();
}

// Runs late so that the strikes of the frame are already summed: 2.3 and 1.4 give a single number
// made from 3.7. The sum is cleared before the check for a bar, so a scene without one still shows
// the numbers and does not pile them up.
void PlayerHealthSystem::OnLateUpdate() {
    if (hurtThisFrame > 0) {
        PlayerComponent* hurt = game->Player.Get();
        game->FloatingText(NumberText::Ceil(hurtThisFrame), kHurtColor, hurt ? &hurt->transform() : nullptr, false);
        hurtThisFrame = 0;
    }
    HPBar* bar = playerHP.Get();
    if (!bar) return;
    // The stored level counts from 0, so a new hero is shown as level 1.
    if (bar->level) bar->level->text = std::to_string(player->playerLevel + 1);
    // The label is held at 0 when a strike takes health below it, while the bar's first argument
    // is the unclamped value.
    bar->Show(game->playerHealth(),
              NumberText::F0(std::max(0.0f, game->playerHealth())) + "/" + NumberText::F0(player->maxHealth),
              player->maxHealth);
    const PlayerComponent* hero = game->Player.Get();
    // This vector hides the member of the same name, the abilities screen, for the rest of the
    // method.
    engine::Vector3 screen;
    // A carried soul floats where the bar would be: the bar goes up over it.
    const float over = game->soulInHands ? kBarOverSoul : kBarOverHead;
    // When the point cannot be projected in front of the camera, the bar keeps its last place.
    if (hero && WorldToScreen(*game, hero->transform().position() + engine::Vector3(0, over, 0), screen))
        bar->PlaceAt(screen);
}

// The two transient fields need no stored value: OnInit finds the screen, and the damage sum
// starts at 0 and is cleared as it is shown.
SG_SYSTEM(PlayerHealthSystem, GameSystem) {
    SG_FIELD(playerHP);
    SG_FIELD(screen, engine::kFieldTransient);
    SG_FIELD(hurtThisFrame, engine::kFieldTransient);
}

}  // namespace Vornel
