/*
 * Brings the hero home when the teleport signal arrives: health is restored and the level reported
 * complete, then hero and camera are put at the start point and the locations respawn.
 */
#include "world/teleport_system.h"

#include "engine/core/register.h"
#include "engine/physics/character_controller.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "framework/zestoro_helper.h"
#include "level/level_component.h"
#include "level/location_component.h"
#include "player/camera_point_component.h"
#include "player/player_component.h"

namespace Vornel {

void TeleportSystem::OnInit() {
    listening += SignalBus::Get<SignalTeleportPlayer>().AddListener(this, &TeleportSystem::Teleport);
}

void TeleportSystem::Teleport() {
    game->vitals.Restore(player->maxHealth);
    ZestoroHelper::Instance().LevelComplete(ZestoroParam("stage", player->difficulty + 1));
    PlayerComponent* hero = game->Player.Get();
    LevelComponent* level = game->level.Get();
    // Health and the report come before this test, so they happen even when there is no hero or
    // level to move.
    if (!hero || !level) return;
    // Home first, so that leaving the location's volumes is not taken for running away.
    hero->location = nullptr;
    if (engine::Transform* start = level->playerStartPoint.Get()) {
        engine::CharacterController* body = hero->Char.Get();
        // The controller is off while the transform jumps and is turned on again afterwards.
        if (body) body->SetEnabled(false);
        hero->transform().SetPositionAndRotation(start->position(), start->rotation());
        if (CameraPointComponent* rig = game->cam.Get()) rig->transform().SetPosition(start->position());
        if (body) body->SetEnabled(true);
    }
    // Respawns each location in the level, not just the one the hero left.
    for (const auto& location : level->locations)
        if (location) location->Respawn();
}

SG_SYSTEM(TeleportSystem, GameSystem) {}

}  // namespace Vornel
