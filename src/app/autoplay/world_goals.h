#pragma once
// The bot's errands beyond fighting, decided from what a player sees: a soul in hand goes home
// (through the location's teleport once it stands), the way to the frontier follows the level's
// waypoints through the locations before it, a full altar sends the hero into its teleport (the
// offer screen is then tapped like any other), and a hurt hero walks to a potion lying near.
#include "engine/math/math.h"
#include "framework/game_view.h"

#include <optional>

namespace app {

class WorldGoals {
public:
    // Where to walk now, or nothing to leave the hero to the fight. `at` is the hero's location,
    // `target` the frontier.
    std::optional<engine::Vector3> Goal(const Vornel::GameView& view, engine::Vector3 hero,
                                        const Vornel::LocationView* at, const Vornel::LocationView& target);

private:
    // The next point on the waypoints from the one nearest the hero towards `goal` (an index).
    std::optional<engine::Vector3> Along(const std::vector<engine::Vector3>& points, engine::Vector3 hero, int goal);

    int next_ = -1;  // the point walked to
    int goal_ = -1;
    bool inside_ = false;  // past the frontier's gate
};

}  // namespace app
