/*
 * Each SignalEnemyDied reaches MonsterDied, which checks the dead enemy's aggro group; once nobody
 * in it is left alive, ShowMaster dispatches the cage's transform through SignalShowObject.
 * `showed` is set before the cage is looked up, so a missing cage also uses up the one showing.
 */
#include "world/master_first_show_system.h"

#include "engine/core/register.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "level/cage_component.h"
#include "level/enemy_angry_component.h"
#include "level/enemy_component.h"
#include "level/npcs_component.h"

#include <algorithm>

namespace Vornel {

void MasterFirstShowSystem::OnInit() {
    listening += SignalBus::Get<SignalEnemyDied>().AddListener(this, &MasterFirstShowSystem::MonsterDied);
}

void MasterFirstShowSystem::MonsterDied(EnemyComponent* enemy) {
    if (showed || player->masterRescued || !enemy) return;
    const EnemyAngryComponent* angry = enemy->angrier.Get();
    if (!angry) return;
    // A member reference that reads as null counts as dead, like health at 0 or below.
    const bool wiped = std::all_of(angry->group.begin(), angry->group.end(), [](const auto& member) {
        return !member || member->health <= 0;
    });
    if (wiped) ShowMaster();
}

void MasterFirstShowSystem::ShowMaster() {
    showed = true;
    const NPCsComponent* npcs = game->npcs.Get();
    CageComponent* cage = npcs ? npcs->masterCagePoint.Get() : nullptr;
    if (cage) SignalBus::Get<SignalShowObject>().Dispatch(&cage->transform());
}

SG_SYSTEM(MasterFirstShowSystem, GameSystem) {
    SG_FIELD(showed, engine::kFieldTransient);
}

}  // namespace Vornel
