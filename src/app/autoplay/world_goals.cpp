#include "app/autoplay/world_goals.h"

#include "app/autoplay/route.h"
#include "app/autoplay/shop_prices.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "framework/game_data.h"
#include "framework/physics_listeners.h"
#include "framework/player_data.h"
#include "level/level_component.h"
#include "level/location_component.h"
#include "world/altar_component.h"
#include "world/soul_component.h"
#include "level/teleport_component.h"

namespace app {

namespace {

// The waypoints: an object of this name whose children lie in walking order from the start point.
constexpr const char* kWaypoints = "Waypoints";
constexpr float kReached = 1.2f;
constexpr float kLost = 25;  // farther than any two neighbouring points
// Health share below which a potion lying near is worth the walk, and how near that is.
constexpr float kPotionHealth = 0.6f;
constexpr float kPotionReach = 12;

bool Inside(const Vornel::LocationComponent& location, engine::Vector3 p) {
    for (const engine::BoxCollider* box : location.gameObject().GetComponents<engine::BoxCollider>())
        if (Vornel::LevelComponent::IsInsideBounds(p + engine::Vector3(0, 1, 0), *box)) return true;
    return false;
}

const Vornel::TeleportComponent* StandingTeleport(const Vornel::LocationComponent* location) {
    const Vornel::TeleportComponent* t = location ? location->teleport.Get() : nullptr;
    return t && t->gameObject().activeInHierarchy() && t->transform().localScale().x > 0.9f ? t : nullptr;
}

}  // namespace

void WorldGoals::FindWaypoints() {
    if (root_) return;
    points_.clear();
    engine::GameObject* root = engine::Engine::Get().Find(kWaypoints);
    if (!root) return;
    root_ = &root->transform();
    for (size_t i = 0; i < root->transform().childCount(); ++i)
        points_.push_back(Flat(root->transform().GetChild(i)->position()));
}

int WorldGoals::EntryOf(const Vornel::LocationComponent& location) const {
    for (size_t i = 0; i < points_.size(); ++i)
        if (Inside(location, points_[i])) return static_cast<int>(i);
    return -1;
}

std::optional<engine::Vector3> WorldGoals::Along(engine::Vector3 hero, int goal) {
    if (points_.empty() || goal < 0) return std::nullopt;
    // A new goal, or the hero far off its way (sent home, respawned): start from the nearest point.
    if (goal != goal_ || next_ < 0 || FlatDistance(points_[static_cast<size_t>(next_)], hero) > kLost) {
        next_ = 0;
        for (size_t i = 1; i < points_.size(); ++i)
            if (FlatDistance(points_[i], hero) < FlatDistance(points_[static_cast<size_t>(next_)], hero))
                next_ = static_cast<int>(i);
        goal_ = goal;
    }
    if (FlatDistance(points_[static_cast<size_t>(next_)], hero) < kReached && next_ != goal)
        next_ += goal > next_ ? 1 : -1;
    return points_[static_cast<size_t>(next_)];
}

std::optional<engine::Vector3> WorldGoals::Goal(const Vornel::GameData& game, const Vornel::PlayerData& record,
                                                engine::Vector3 hero, const Vornel::LocationComponent* at,
                                                const Vornel::LocationComponent& target) {
    FindWaypoints();
    if (game.teleporting) return std::nullopt;

    // A soul goes home; the teleport is the short way once it stands.
    if (game.soulInHands && at) {
        if (const Vornel::TeleportComponent* t = StandingTeleport(at)) return Flat(t->transform().position());
        return std::nullopt;  // the fight's own way out, through the gate
    }

    // A full altar: home and into its teleport.
    const Vornel::AltarComponent* altar = game.altar.Get();
    if (record.soulsInAltar >= 4 && altar && altar->teleport && altar->teleport->gameObject().activeInHierarchy()) {
        if (const Vornel::TeleportComponent* t = StandingTeleport(at)) return Flat(t->transform().position());
        const engine::Vector3 gate = Flat(altar->teleport->transform().position());
        if (!at && FlatDistance(hero, points_.empty() ? gate : points_.front()) < 14) return gate;
        return Along(hero, 0);
    }

    // Hurt, with a potion lying near: drink it.
    const float health = record.maxHealth > 0 ? game.playerHealth() / record.maxHealth : 1;
    if (health < kPotionHealth) {
        const engine::Transform* best = nullptr;
        for (const auto& potion : game.healthPotions) {
            if (!potion || FlatDistance(potion->position(), hero) > kPotionReach) continue;
            if (at && !Inside(*at, potion->position())) continue;
            if (!best || FlatDistance(potion->position(), hero) < FlatDistance(best->position(), hero)) best = potion.Get();
        }
        if (best) return Flat(best->position());
    }

    // Money for a real step up is worth the walk home once the fight has sent the hero out of the
    // frontier; a beaten location's teleport on the way is the short cut.
    if (at != &target && WorthTheWalkHome(record)) {
        if (const Vornel::TeleportComponent* t = StandingTeleport(at)) return Flat(t->transform().position());
        return Along(hero, 0);
    }

    // On the way to the frontier, through the locations before it, and a few steps past its gate:
    // its volume begins just before the gate, where a turn to the enemies would meet the wall.
    const int entry = EntryOf(target);
    if (entry < 0) return std::nullopt;
    if (at != &target) {
        inside_ = false;
        return Along(hero, entry);
    }
    const int past = entry + 2 < static_cast<int>(points_.size()) ? entry + 2 : entry;
    if (!inside_ && FlatDistance(points_[static_cast<size_t>(past)], hero) < kReached) inside_ = true;
    if (!inside_) return Along(hero, past);
    return std::nullopt;
}

}  // namespace app
