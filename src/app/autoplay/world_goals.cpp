#include "app/autoplay/world_goals.h"

#include "app/autoplay/route.h"
#include "app/autoplay/shop_prices.h"

namespace app {

namespace {

constexpr float kReached = 1.2f;
constexpr float kLost = 25;  // farther than any two neighbouring points
// Health share below which a potion lying near is worth the walk, and how near that is.
constexpr float kPotionHealth = 0.6f;
constexpr float kPotionReach = 12;

}  // namespace

std::optional<engine::Vector3> WorldGoals::Along(const std::vector<engine::Vector3>& points, engine::Vector3 hero,
                                                 int goal) {
    if (points.empty() || goal < 0) return std::nullopt;
    // A new goal, or the hero far off its way (sent home, respawned): start from the nearest point.
    if (goal != goal_ || next_ < 0 || FlatDistance(points[static_cast<size_t>(next_)], hero) > kLost) {
        next_ = 0;
        for (size_t i = 1; i < points.size(); ++i)
            if (FlatDistance(points[i], hero) < FlatDistance(points[static_cast<size_t>(next_)], hero))
                next_ = static_cast<int>(i);
        goal_ = goal;
    }
    if (FlatDistance(points[static_cast<size_t>(next_)], hero) < kReached && next_ != goal)
        next_ += goal > next_ ? 1 : -1;
    return points[static_cast<size_t>(next_)];
}

std::optional<engine::Vector3> WorldGoals::Goal(const Vornel::GameView& view, engine::Vector3 hero,
                                                const Vornel::LocationView* at, const Vornel::LocationView& target) {
    const std::vector<engine::Vector3>& points = view.waypoints;
    if (view.screens.teleporting) return std::nullopt;

    // A soul goes home; the teleport is the short way once it stands.
    if (view.hero.carriesSoul && at) {
        if (at->teleport) return Flat(*at->teleport);
        return std::nullopt;  // the fight's own way out, through the gate
    }

    // A full altar: home and into its teleport.
    if (view.record.soulsInAltar >= 4 && view.altarTeleport) {
        if (at && at->teleport) return Flat(*at->teleport);
        const engine::Vector3 gate = Flat(*view.altarTeleport);
        if (!at && FlatDistance(hero, points.empty() ? gate : points.front()) < 14) return gate;
        return Along(points, hero, 0);
    }

    // Hurt, with a potion lying near: drink it.
    if (view.hero.healthShare() < kPotionHealth) {
        const Vornel::PotionView* best = nullptr;
        for (const Vornel::PotionView& potion : view.potions) {
            if (FlatDistance(potion.position, hero) > kPotionReach) continue;
            if (at && !potion.inHeroLocation) continue;
            if (!best || FlatDistance(potion.position, hero) < FlatDistance(best->position, hero)) best = &potion;
        }
        if (best) return Flat(best->position);
    }

    // Money for a real step up is worth the walk home once the fight has sent the hero out of the
    // frontier; a beaten location's teleport on the way is the short cut.
    if ((!at || at->number != target.number) && WorthTheWalkHome(view)) {
        if (at && at->teleport) return Flat(*at->teleport);
        return Along(points, hero, 0);
    }

    // On the way to the frontier, through the locations before it, and one point past its gate
    // (its volume begins just before the gate, where a turn to the enemies would meet the wall),
    // but no farther: the next point can lie across the arena, at the door to the location after,
    // and walking on to it wakes the groups on the way, as no player would.
    const int entry = target.entryWaypoint;
    if (entry < 0) return std::nullopt;
    if (!at || at->number != target.number) {
        inside_ = false;
        return Along(points, hero, entry);
    }
    const int past = entry + 1 < static_cast<int>(points.size()) ? entry + 1 : entry;
    if (!inside_ && FlatDistance(points[static_cast<size_t>(past)], hero) < kReached) inside_ = true;
    if (!inside_) return Along(points, hero, past);
    return std::nullopt;
}

}  // namespace app
