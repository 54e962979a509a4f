/*
 * Tracks the hero's passage through a location's trigger volumes and starts or fails the level
 * accordingly. PreStart must run first, as it supplies the hero and the player record and connects
 * the toucher's events to Touched and Detouched. Both work on playersTouched, which counts the
 * volumes the hero is in, and on the hero's own location, which names the current one. Leaving the
 * last volume leads to Respawn on the level's locations.
 */
#include "level/location_component.h"

#include "engine/core/register.h"
#include "engine/physics/collider.h"
#include "framework/bootstrap.h"
#include "framework/game_data.h"
#include "framework/physics_listeners.h"
#include "framework/player_data.h"
#include "framework/zestoro_helper.h"
#include "level/enemy_component.h"
#include "level/gates_component.h"
#include "level/level_component.h"
#include "level/teleport_component.h"
#include "player/player_component.h"

#include <algorithm>

namespace Vornel {

// Meant to run once per location, since each call adds another pair of listeners. They hold a Ref,
// so an event arriving after the location is gone does nothing.
void LocationComponent::PreStart(PlayerComponent& hero, PlayerData& playerData) {
    Player = &hero;
    player = &playerData;
    if (toucher) {
        toucher->TriggerEnterEvent += [self = engine::Ref<LocationComponent>(this)](engine::Transform* obj) {
            if (self) self->Touched(obj);
        };
        toucher->TriggerExitEvent += [self = engine::Ref<LocationComponent>(this)](engine::Transform* obj) {
            if (self) self->Detouched(obj);
        };
    }
    // The volumes detect the hero; they do not bar the way.
    for (engine::BoxCollider* box : gameObject().GetComponents<engine::BoxCollider>()) box->isTrigger = true;
}

bool LocationComponent::IsOpen() const {
    // With 0 souls only number 0 is open; with 1 soul, numbers 0 and 1 are. Before PreStart there
    // is no record and the location counts as closed.
    return player && player->soulsInAltar >= number;
}

void LocationComponent::Touched(engine::Transform* target) {
    PlayerComponent* hero = Player.Get();
    if (!hero || !target || &target->gameObject() != &hero->gameObject()) return;
    // Recorded before the checks below, so a second volume of the current location is counted
    // without starting the level again.
    playersTouched.emplace_back(&hero->gameObject());
    if (hero->location || !IsOpen()) return;
    // Numbers and difficulty count from 0 here but are reported from 1: location 0 at difficulty 0
    // is level 1, stage 1.
    ZestoroHelper::Instance().LevelStart(number + 1, ZestoroParam("stage", player->difficulty + 1));
    hero->location = this;
}

void LocationComponent::Detouched(engine::Transform* target) {
    PlayerComponent* hero = Player.Get();
    if (!hero || !target || &target->gameObject() != &hero->gameObject()) return;
    if (hero->location.Get() != this) return;
    auto it = std::find(playersTouched.begin(), playersTouched.end(),
                        engine::Ref<engine::GameObject>(&hero->gameObject()));
    // Removes a single entry per exit: a hero inside two overlapping volumes has two entries, and
    // stepping out of one leaves the other, so the run goes on.
    if (it != playersTouched.end()) playersTouched.erase(it);
    if (!playersTouched.empty()) return;  // still inside another of the location's volumes

    ZestoroHelper::Instance().LevelFailed(ZestoroParam("reason", "run_away"),
                                          ZestoroParam("stage", player ? player->difficulty + 1 : 1));
    // While this is set, Touched starts no level, so it has to be cleared before another location
    // can become the current one.
    hero->location = nullptr;
    if (LevelComponent* level = gameObject().GetComponentInParent<LevelComponent>())
        for (const auto& location : level->locations)
            if (location) location->Respawn();
    Bootstrap* boot = Bootstrap::Instance();
    GameData* game = boot ? boot->GameData() : nullptr;
    if (game && player) game->vitals.Restore(player->maxHealth);
}

void LocationComponent::Respawn() {
    // Drops entries for volumes whose exit was not counted, so the next visit starts from an empty
    // list.
    playersTouched.clear();
    for (const auto& enemy : enemies)
        if (enemy) enemy->Respawn();
}

SG_TYPE(LocationComponent, engine::Component) {
    SG_FIELD(number);
    SG_FIELD(toucher);
    SG_FIELD(enemies);
    SG_FIELD(Player, engine::kFieldTransient);
    SG_FIELD(playersTouched, engine::kFieldTransient);
    SG_FIELD(gates);
    SG_FIELD(boss);
    SG_FIELD(teleport);
    SG_FIELD(cleared);
}

}  // namespace Vornel
