/*
 * Moves boss souls from the fallen boss to the hero's hands and on to the altar, and turns a full
 * altar into the next stage. The death signal creates a soul, OnUpdate sends it to the altar once
 * the hero is outside every location, and a timed routine counts and saves it. `game->soulInHands`
 * and `seting` allow one soul at a time through this path, while `soulsInAltar` picks both the
 * next template and the next free place. The record's `teleported` flag decides whether a start
 * plays the arrival.
 */
#include "world/souls_system.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/log/log.h"
#include "engine/physics/character_controller.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/bootstrap.h"
#include "framework/configs.h"
#include "framework/game_data.h"
#include "framework/game_sounds.h"
#include "framework/physics_listeners.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "framework/zestoro_helper.h"
#include "level/enemy_component.h"
#include "level/level_component.h"
#include "level/location_component.h"
#include "player/player_component.h"
#include "world/altar_component.h"
#include "world/next_stage_screen.h"
#include "world/soul_component.h"

namespace Vornel {

namespace {

constexpr float kSoulFlight = 2;     // boss to hands, hands to altar
constexpr float kSoulBulge = 3;      // sideways swing of the flight to the hands, per axis
constexpr double kDeliveryTime = 3;  // from leaving the hands to counting in the altar

// Gives null for a missing altar or an index outside its places, so callers need only one test.
engine::Transform* PointAt(const AltarComponent* altar, int i) {
    if (!altar || i < 0 || i >= static_cast<int>(altar->soulsPoints.size())) return nullptr;
    return altar->soulsPoints[static_cast<size_t>(i)].Get();
}

}  // namespace

void SoulsSystem::OnInit() {
    engine::Engine& e = engine::Engine::Get();
    screen = e.FindObjectOfType<NextStageScreen>(true);
    if (NextStageScreen* offer = screen.Get()) {
        // The text is made once per start, for the stage after the current one: at difficulty 0 it
        // is given 1, which it shows as STAGE 2.
        offer->PreStart(player->difficulty + 1, difficulty.Get());
        offer->Close();
        if (offer->button)
            offer->button->onClick += [self = engine::Ref<SoulsSystem>(this)] {
                if (self) self->NextStage();
            };
    }
    listening += SignalBus::Get<SignalEnemyDied>().AddListener(this, &SoulsSystem::EnemyDied);

    // The altar as it was left.
    for (int i = 0; i < player->soulsInAltar && i < static_cast<int>(souls.size()); ++i) {
        // Soul i is copied onto place i, so a record with two souls gets copies of templates 0 and
        // 1; an empty place or template is skipped without shifting the rest.
        engine::Transform* point = PointAt(game->altar.Get(), i);
        const SoulComponent* soul = souls[static_cast<size_t>(i)].Get();
        if (!point || !soul) continue;
        engine::GameObject* copy = e.Instantiate(soul->gameObject(), point);
        copy->transform().SetLocalPosition(engine::Vector3(0));
        if (auto* placed = copy->GetComponent<SoulComponent>()) placed->SoulBlink();
    }
    if (!player->teleported) StartRoutine(Arrival());
    // Reopens the teleport when the record was saved with four souls; with any other count it does
    // nothing.
    Teleport();
}

engine::GameObject* SoulsSystem::AltarTeleport() const {
    const AltarComponent* altar = game->altar.Get();
    return altar && altar->teleport ? &altar->teleport->gameObject() : nullptr;
}

// Compares game objects, so null or any other body that enters the trigger is turned away.
bool SoulsSystem::IsHero(const engine::Transform* target) const {
    const PlayerComponent* hero = game->Player.Get();
    return hero && target && &target->gameObject() == &hero->gameObject();
}

// Plays the arrival in timed steps. `game->teleporting` stays set until TeleportedIn clears it, so
// each path from here has to reach that method.
engine::Routine SoulsSystem::Arrival() {
    game->teleporting = true;
    engine::GameObject* gate = AltarTeleport();
    if (gate) gate->SetActive(true);
    // The souls of the stage just won greet the hero; a new player has won none.
    const bool afterAStage = player->difficulty > 0;
    if (afterAStage)
        for (SoulComponent* soul : engine::Engine::Get().FindObjectsOfType<SoulComponent>())
            soul->transform().SetLocalScale(engine::Vector3(1));
    if (PlayerComponent* hero = game->Player.Get()) {
        // The controller stays off while the body is placed and moved by tweens; TeleportedIn
        // turns it on again.
        if (hero->Char) hero->Char->SetEnabled(false);
        engine::Transform& body = hero->transform();
        body.SetLocalScale(engine::Vector3(0));
        engine::Tweens().ScaleTo(body, 1, 1);
        body.SetRotation(engine::Euler({0, -90, 0}));
        // Takes only x and z from the gate and puts the hero at height 0; without a gate the hero
        // keeps its own x and z.
        const engine::Vector3 at = gate ? gate->transform().position() : body.position();
        body.SetPosition({at.x, 0, at.z});
    }
    // Matches the one-second growth above, so the run starts at full size.
    co_await engine::Wait(1);
    TeleportingIn();
    // Counted from the start of the one-second run, so the souls begin to vanish 3 s after the
    // arrival began.
    co_await engine::Wait(2);
    if (afterAStage) AltarOff();
}

void SoulsSystem::TeleportingIn() {
    PlayerComponent* hero = game->Player.Get();
    const LevelComponent* level = game->level.Get();
    // With no hero or start point there is nothing to run to, but the arrival must still be
    // finished to clear `teleporting`.
    if (!hero || !level || !level->playerStartPoint) return TeleportedIn();
    if (engine::Animator* anim = hero->Anim.Get()) anim->SetBool("Run", true);
    engine::Tweens()
        .MoveTo(hero->transform(), level->playerStartPoint->position(), 1)
        .OnComplete([self = engine::Ref<SoulsSystem>(this)] {
            if (self) self->TeleportedIn();
        });
}

void SoulsSystem::TeleportedIn() {
    if (PlayerComponent* hero = game->Player.Get(); hero && hero->Char) hero->Char->SetEnabled(true);
    game->teleporting = false;
    if (engine::GameObject* gate = AltarTeleport())
        engine::Tweens().ScaleTo(gate->transform(), 0, 1).OnComplete([self = engine::Ref<SoulsSystem>(this)] {
            if (self) self->TeleportOff();
        });
    // Keeps later starts of this stage from playing the arrival; NextStage clears it again.
    player->teleported = true;
}

// Once the gate is hidden its scale goes back to 1, or it would still have zero size when four
// souls open it.
void SoulsSystem::TeleportOff() {
    if (engine::GameObject* gate = AltarTeleport()) {
        gate->SetActive(false);
        gate->transform().SetLocalScale(engine::Vector3(1));
    }
}

// The souls are shrunk to nothing but not destroyed, so they remain in the scene at zero scale.
void SoulsSystem::AltarOff() {
    for (SoulComponent* soul : engine::Engine::Get().FindObjectsOfType<SoulComponent>()) {
        soul->transform().SetLocalScale(engine::Vector3(3));
        engine::Tweens().ScaleTo(soul->transform(), 0, 1);
    }
}

void SoulsSystem::EnemyDied(EnemyComponent* enemy) {
    if (!enemy || !enemy->IsBoss()) return;
    // With two souls in the altar, the bosses of locations 0 and 1 give nothing, while location 2
    // or 3 gives soul 2. A boss that falls while a soul is still in the hands gives none.
    const LocationComponent* home = enemy->location.Get();
    // Bosses whose soul is already in the altar give nothing; any later one gives the next soul.
    if (!home || home->number < player->soulsInAltar || game->soulInHands) return;
    PlayerComponent* hero = game->Player.Get();
    const int next = player->soulsInAltar;
    if (!hero || !hero->soulPoint || next >= static_cast<int>(souls.size()) || !souls[static_cast<size_t>(next)]) {
        engine::log::WarningOnce("souls: a boss fell but there is no soul " + std::to_string(next) +
                                 " or no hero's soul point; it leaves none");
        return;
    }
    engine::GameObject* copy = engine::Engine::Get().Instantiate(souls[static_cast<size_t>(next)]->gameObject(),
                                                                 hero->soulPoint.Get());
    SoulComponent* soul = copy->GetComponent<SoulComponent>();
    if (!soul) {
        engine::log::WarningOnce("souls: the soul template has no SoulComponent");
        engine::Destroy(copy);
        return;
    }
    engine::Transform& flying = copy->transform();
    // The copy is already a child of the hands, so placing it at the boss makes the local position
    // read below the offset from hands to boss.
    flying.SetPosition(enemy->transform().position());
    game->soulInHands = soul;
    const engine::Vector3 start = flying.localPosition();
    engine::Ref<engine::Transform> target(&flying);
    // In the hands' own space, so the soul lands on the hero wherever it runs meanwhile.
    engine::Tweens()
        .Value(0.0f, 1.0f, kSoulFlight,
               [target, start](float t) {
                   engine::Transform* s = target.Get();
                   if (!s) return;
                   // The swing is 0 at both ends and 3 at t = 0.5, where the soul is at half of
                   // `start` plus 3 on each axis; at t = 1 it is exactly at the hands.
                   const float bulge = kSoulBulge * (4 * t - 4 * t * t);
                   s->SetLocalPosition(start - start * t + engine::Vector3(bulge));
               })
        .SetEase(engine::Ease::Linear)
        .SetTarget(&flying);
    soul->SoulBlink();
    GameSounds::Play(Sounds::Soul);
}

void SoulsSystem::OnUpdate() {
    const PlayerComponent* hero = game->Player.Get();
    // A soul waits in the hands while the hero has a location, and `seting` stops a second
    // delivery from starting on the following frames.
    if (!hero || hero->location || !game->soulInHands || seting) return;
    SoulComponent* soul = game->soulInHands.Get();
    engine::Transform* point = PointAt(game->altar.Get(), player->soulsInAltar);
    if (!point) {
        engine::log::WarningOnce("souls: the altar has no place for soul " + std::to_string(player->soulsInAltar));
        return;
    }
    seting = true;
    engine::Transform& flying = soul->transform();
    // Ends the flight to the hands if it is still running; it carries this transform as its target
    // and would go on writing the local position under the new parent.
    engine::Tweens().Kill(&flying);
    flying.SetParent(point, true);
    engine::Tweens().MoveLocalTo(flying, engine::Vector3(0), kSoulFlight).OnComplete([s = engine::Ref<SoulComponent>(soul)] {
        if (s) s->SoulBlink();
    });
    SignalBus::Get<SignalShowObject>().Dispatch(&flying);
    StartRoutine(Delivery());
}

// The soul lands after 2 s and counts after 3 s, so the sound, the save and the teleport come
// about a second after landing.
engine::Routine SoulsSystem::Delivery() {
    co_await engine::Wait(kDeliveryTime);
    SoulSet();
}

// The count is raised before the save, so the record includes this soul, and before Teleport,
// which tests for four. Clearing both marks lets the next boss give a soul.
void SoulsSystem::SoulSet() {
    seting = false;
    game->soulInHands = nullptr;
    player->soulsInAltar += 1;
    GameSounds::Play(Sounds::Altar);
    game->Vibro(GameHaptics::SoulSet);
    Bootstrap::Instance()->SaveGame();
    Teleport();
}

void SoulsSystem::Teleport() {
    engine::GameObject* gate = AltarTeleport();
    // The test for an active gate also keeps the listeners below from being added twice.
    if (player->soulsInAltar != 4 || !gate || gate->activeSelf()) return;
    gate->SetActive(true);
    // A gate was found, so the altar and its teleport both exist here.
    TriggerListenerComponent* trigger = game->altar->teleport.Get();
    trigger->TriggerEnterEvent += [self = engine::Ref<SoulsSystem>(this)](engine::Transform* target) {
        if (self) self->Touched(target);
    };
    trigger->TriggerExitEvent += [self = engine::Ref<SoulsSystem>(this)](engine::Transform* target) {
        if (self) self->DeTouched(target);
    };
}

void SoulsSystem::Touched(engine::Transform* target) {
    if (IsHero(target) && screen) screen->Open();
}

void SoulsSystem::DeTouched(engine::Transform* target) {
    if (IsHero(target) && screen) screen->Close();
}

// The record is changed completely before it is saved: difficulty up by one, the altar at 0, and
// `teleported` false so that the next start plays the arrival.
void SoulsSystem::NextStage() {
    // The offer closes at once: a second tap during the fade must not skip a stage.
    if (screen) screen->Close();
    game->teleporting = true;
    player->teleported = false;
    player->difficulty += 1;
    ZestoroHelper::Instance().CustomEvent("new_difficult_stage");
    player->soulsInAltar = 0;
    Bootstrap::Instance()->SaveGame();
    if (PlayerComponent* hero = game->Player.Get()) engine::Tweens().ScaleTo(hero->transform(), 0, 1);
    if (engine::ui::Image* cover = teleportBG.Get()) {
        cover->gameObject().SetActive(true);
        engine::Ref<engine::ui::Image> bg(cover);
        // Fades from the cover's present colour to black in 2 s, the same time StageChange waits
        // before the restart.
        engine::Tweens().ColorTo(
            *cover, [bg] { return bg ? bg->color : engine::Color::Black(); },
            [bg](const engine::Color& c) {
                if (bg) bg->color = c;
            },
            engine::Color::Black(), 2);
    }
    StartRoutine(StageChange());
}

engine::Routine SoulsSystem::StageChange() {
    co_await engine::Wait(2);
    Teleported();
}

void SoulsSystem::Teleported() {
    Bootstrap::Instance()->GameRestart(0);
}

SG_SYSTEM(SoulsSystem, GameSystem) {
    SG_FIELD(souls);
    SG_FIELD(teleportBG);
    SG_FIELD(seting, engine::kFieldTransient);
    SG_FIELD(screen, engine::kFieldTransient);
}

}  // namespace Vornel
