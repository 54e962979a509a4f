#pragma once
// The bot's errands for the caged characters and their shops, by a fixed policy:
// - The master first: from the home camp the bot walks to his cage, fights the live guards of the
//   cage's zone (closing in to 1.8 units, as with any skeleton) and then steps into the door.
// - The girl once the location nearest her yard has been cleared: from inside it the bot walks
//   out through the corridor into her yard (points derived from her cage: 9.5 and 5.5 units in
//   front of its door), fights her guards and steps into the door; then back the same way, and
//   with something to buy on through that location and out of its gate to the camp.
// - Errands in the camp begin from the start point when the hero comes from beyond it, and end
//   back there, where the routes into the locations begin.
// - Shops, only outside every location, no farther from the start point than the corridor in
//   front of location 0 (beyond it the camp lies behind a fought location), and with no cage
//   errand pending. The girl's first, when the money covers the next sword; there it buys swords
//   only (one family, so the hand holds the best weapon bought) and then taps CLOSE. Then the
//   master's when the money covers the cheapest parameter; there it taps the cheapest buy
//   button that is not greyed (ties: strength, endurance, agility) until every one is greyed,
//   then CLOSE. Standing in a shop's zone without its screen, it steps back to the start point
//   and in again. Once a soul lies in the altar (the later locations are open) it goes back through
//   location 0 to the corridor beyond it.
// It reads what a player sees (cages, guards, the characters, the screens and their greyed
// buttons) and acts through the pointer only; the owner walks or taps as the step says.
#include "engine/math/math.h"
#include "framework/game_view.h"

#include <vector>

namespace app {

class RescueErrands {
public:
    struct Step {
        enum Kind { None, Walk, Tap } kind = None;
        engine::Vector3 point{0, 0, 0};  // Walk: a point on the ground
        engine::Vector2 tap{0, 0};        // Tap: screen pixels
        bool shop = false;                // Walk: into a shop's zone
    };

    // `cleared`: the hero stands in a location whose enemies are all dead.
    Step Next(const Vornel::GameView& view, engine::Vector3 hero, const Vornel::LocationView* at, bool cleared);

private:
    static Step AtCage(const Vornel::CageView& cage, engine::Vector3 hero);
    static Step InShop(const Vornel::GameView& view);
    // The master's cage, then a shop whose next purchase the money covers.
    static Step HomeErrand(const Vornel::GameView& view, engine::Vector3 hero);
    static engine::Vector3 StartPoint(const Vornel::GameView& view, engine::Vector3 hero);
    // How far from the start point camp errands are taken up: to the corridor before location 0.
    static float CampReach(const Vornel::GameView& view, engine::Vector3 start);
    static void HomeThroughFirstLocation(const Vornel::GameView& view, std::vector<engine::Vector3>& route,
                                         engine::Vector3 hero);
    // The yard's mouth, the corridor, and the corridor's end at the location nearest the yard.
    static std::vector<engine::Vector3> GirlTrip(const Vornel::GameView& view, const Vornel::CageView& cage);
    static bool Walking(std::vector<engine::Vector3>& route, engine::Vector3 hero, Step& step);

    bool girlTrip_ = false;
    std::vector<engine::Vector3> out_;   // still to walk towards the girl
    std::vector<engine::Vector3> back_;  // still to walk back into the location
    bool onErrand_ = false;  // a cage or shop errand in the camp ran and the hero is not back yet
    bool viaStart_ = false;  // this errand began beyond the camp
    // A shop opens as the hero steps into its zone: money that comes while it stands there after
    // closing (a mission reward) needs a step out and in again.
    int shopFrames_ = 0;
    bool stepOut_ = false;
};

}  // namespace app
