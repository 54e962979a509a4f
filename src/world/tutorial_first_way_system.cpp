/*
 * Each update rewrites the primary guide of the arrow held in the game data, from hero to goal or
 * with both ends null, so a guide set earlier does not outlive its conditions.
 */
#include "world/tutorial_first_way_system.h"

#include "engine/core/register.h"
#include "engine/core/transform.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "player/player_component.h"
#include "player/tutorial_arrow_component.h"

namespace Vornel {

namespace {
constexpr int kGuidedKills = 3;
constexpr float kArrived = 3;
}  // namespace

void TutorialFirstWaySystem::OnUpdate() {
    TutorialArrowComponent* arrow = game->TutorialArrow.Get();
    if (!arrow) return;
    PlayerComponent* hero = game->Player.Get();
    engine::Transform* goal = firstPoint.Get();
    // Both null checks come before the distance, which dereferences them. A hero who walks back
    // beyond 3 units gets the guide again while kills stay below 3.
    const bool lead = player->kills < kGuidedKills && hero && goal &&
                      engine::Distance(hero->transform().position(), goal->position()) > kArrived;
    if (lead)
        arrow->SetPrimary(&hero->transform(), goal, 2);
    else
        arrow->SetPrimary(nullptr, nullptr, 2);
}

SG_SYSTEM(TutorialFirstWaySystem, GameSystem) { SG_FIELD(firstPoint); }

}  // namespace Vornel
