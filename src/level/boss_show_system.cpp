/*
 * Finds the goal marker once at start, then on each update picks its target and picture from the
 * number of souls in the altar and lets the marker place itself. That number indexes both the
 * level's locations and the boss pictures, so the two lists must share one order.
 */
#include "level/boss_show_system.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/ui/image.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "level/boss_shower.h"
#include "level/enemy_component.h"
#include "level/gates_component.h"
#include "level/level_component.h"
#include "level/location_component.h"
#include "player/player_component.h"

namespace Vornel {

void BossShowSystem::OnInit() {
    screen = engine::Engine::Get().FindObjectOfType<BossShower>(true);
    if (BossShower* shower = screen.Get()) shower->PreStart(*game);
}

void BossShowSystem::OnUpdate() {
    BossShower* shower = screen.Get();
    if (!shower) return;
    // Cleared first, so that when a check below fails the marker has no target and Upd hides it.
    shower->target = nullptr;
    const int frontier = player->soulsInAltar;
    const LevelComponent* level = game->level.Get();
    const PlayerComponent* hero = game->Player.Get();
    if (!game->soulInHands && frontier < 4 && level && hero && frontier >= 0 &&
        frontier < static_cast<int>(level->locations.size())) {
        if (const LocationComponent* goal = level->locations[static_cast<size_t>(frontier)].Get()) {
            // Being in any location counts as inside; it need not be the frontier one.
            if (hero->location) {
                if (goal->boss) shower->target = &goal->boss->transform();
            } else if (!goal->gates.empty() && goal->gates.front()) {
                shower->target = &goal->gates.front()->transform();
            }
        }
        // A list shorter than the frontier leaves the previous picture in place.
        if (engine::ui::Image* picture = shower->image.Get();
            picture && frontier < static_cast<int>(bosses.size())) {
            picture->icon = bosses[static_cast<size_t>(frontier)].icon;
            picture->color = bosses[static_cast<size_t>(frontier)].color;
        }
    }
    // Runs even without a target, because Upd is what hides the marker then.
    shower->Upd();
}

SG_STRUCT(BossPicture) {
    SG_FIELD(icon);
    SG_FIELD(color);
}

SG_SYSTEM(BossShowSystem, GameSystem) {
    SG_FIELD(bosses);
    SG_FIELD(screen, engine::kFieldTransient);
}

}  // namespace Vornel
