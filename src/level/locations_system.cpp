#include "level/locations_system.h"

#include "engine/core/register.h"
#include "framework/bootstrap.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "level/enemy_component.h"
#include "level/gates_component.h"
#include "level/level_component.h"
#include "level/location_component.h"
#include "level/teleport_component.h"
#include "player/player_component.h"

namespace Vornel {

namespace {
LocationComponent* LocationAt(const GameData& game, int number) {
    const LevelComponent* level = game.level.Get();
    if (!level || number < 0 || number >= static_cast<int>(level->locations.size())) return nullptr;
    return level->locations[static_cast<size_t>(number)].Get();
}
}  // namespace

void LocationsSystem::OnInit() {
    listening += SignalBus::Get<SignalEnemyDied>().AddListener(this, &LocationsSystem::BossDied);
    const LevelComponent* level = game->level.Get();
    if (!level) return;
    PlayerComponent* hero = game->Player.Get();
    for (const auto& location : level->locations) {
        if (!location) continue;
        // There is no instant variant: an open location's gates open with their animation.
        if (location->IsOpen())
            for (const auto& gate : location->gates)
                if (gate) gate->Open();
        // A location whose soul is in the altar keeps its way home.
        if (TeleportComponent* teleport = location->teleport.Get()) {
            if (location->number < player->soulsInAltar && hero)
                teleport->Spawn(hero->transform());
            else
                teleport->gameObject().SetActive(false);
        }
    }
}

void LocationsSystem::BossDied(EnemyComponent* enemy) {
    if (!enemy || !enemy->IsBoss()) return;
    const LocationComponent* home = enemy->location.Get();
    // The last location's soul fills the altar: no gate follows it. Left set, the flag outlived the
    // stage change and swung the camera to the first location's open gate after the next start.
    const LevelComponent* level = game->level.Get();
    const bool gateFollows = level && home && home->number + 1 < static_cast<int>(level->locations.size());
    player->showNewGate = home && player->soulsInAltar == home->number && gateFollows;
    // The way home opens in the location the hero fights in; a boss can only die there.
    PlayerComponent* hero = game->Player.Get();
    if (const LocationComponent* at = hero ? hero->location.Get() : nullptr)
        if (TeleportComponent* teleport = at->teleport.Get()) teleport->Spawn(hero->transform());
    Bootstrap::Instance()->SaveGame();
}

void LocationsSystem::OnUpdate() {
    const LevelComponent* level = game->level.Get();
    const PlayerComponent* hero = game->Player.Get();
    if (!level || !hero) return;
    // Whether a soul is carried needs only its handle, not its class.
    const bool carryingSoul = engine::objects::Find(game->soulInHands.Id()) != nullptr;
    if (player->showNewGate && player->soulsInAltar < static_cast<int>(level->locations.size()) &&
        !hero->location && !carryingSoul)
        StartRoutine(GatesOpen());
    for (const auto& location : level->locations)
        if (TeleportComponent* teleport = location ? location->teleport.Get() : nullptr) teleport->Upd(*game);
}

engine::Routine LocationsSystem::GatesOpen() {
    player->showNewGate = false;  // at once, so that only one opening starts
    co_await engine::Wait(player->FirstLaunch ? 1.0 : 5.0);
    LocationComponent* next = LocationAt(*game, player->soulsInAltar);
    if (!next || next->gates.empty()) co_return;
    if (GatesComponent* first = next->gates.front().Get())
        SignalBus::Get<SignalShowObject>().Dispatch(&first->transform());
    co_await engine::Wait(1.0);
    next = LocationAt(*game, player->soulsInAltar);
    if (!next) co_return;
    for (const auto& gate : next->gates)
        if (gate) gate->Open();
}

SG_SYSTEM(LocationsSystem, GameSystem) {}

}  // namespace Vornel
