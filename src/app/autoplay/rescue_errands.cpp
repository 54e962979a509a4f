#include "app/autoplay/rescue_errands.h"

#include "app/autoplay/route.h"
#include "app/autoplay/scene_lookup.h"
#include "app/autoplay/shop_prices.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/configs.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "level/enemy_component.h"
#include "level/level_component.h"
#include "level/location_component.h"
#include "player/player_component.h"
#include "progression/params_upgrade_screen.h"
#include "progression/params_upgrade_system.h"
#include "progression/weapon_button.h"
#include "progression/weapon_shop_screen.h"
#include "progression/weapon_system.h"
#include "level/cage_component.h"
#include "level/npcs_component.h"

#include <algorithm>
#include <cstdlib>

namespace app {

namespace {

constexpr float kGuardStand = 1.8f;
constexpr float kDoorDepth = 2.1f;      // the door zone's centre in front of a cage
constexpr float kShopDepth = 1.9f;      // the shop zone's centre in front of a character
constexpr float kYardMouth = 5.5f;      // in front of the girl's door: the opening of her yard
constexpr float kCorridor = 9.5f;       // and the corridor beyond it
constexpr float kCorridorReach = 0.7f;  // share of the way along the corridor towards the location
constexpr float kReached = 1.0f;
constexpr float kCampRadius = 6.0f;  // within this of the start point the hero is in the camp
constexpr int kShopOpenFrames = 60;  // standing in a shop's zone this long without its screen

bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }

bool Greyed(const engine::ui::Button& b) {
    const auto* image = b.GetComponent<engine::ui::Image>();
    return image && image->GetMaterialValue(engine::ui::kEffectAmount) > 0.5f;
}

engine::Vector2 Centre(const engine::ui::Button& b) {
    const auto* rect = b.GetComponent<engine::ui::RectTransform>();
    if (!rect) return {0, 0};
    const engine::ui::UiRect r = rect->ScreenRect();
    return (r.min + r.max) * 0.5f;
}

RescueErrands::Step TapOn(const engine::ui::Button& b) {
    RescueErrands::Step s;
    s.kind = RescueErrands::Step::Tap;
    s.tap = Centre(b);
    return s;
}

RescueErrands::Step WalkTo(engine::Vector3 point) {
    RescueErrands::Step s;
    s.kind = RescueErrands::Step::Walk;
    s.point = Flat(point);
    return s;
}

RescueErrands::Step IntoShop(engine::Vector3 point) {
    RescueErrands::Step s = WalkTo(point);
    s.shop = true;
    return s;
}

// A buy button the player can press now: shown, interactable and not greyed.
bool Buyable(const engine::ui::Button* b) { return Shown(b) && b->IsInteractable() && !Greyed(*b); }

float PriceOn(const engine::ui::Text* t) { return t ? std::strtof(t->text.c_str(), nullptr) : 0; }

}  // namespace

RescueErrands::Step RescueErrands::InShop(const Vornel::GameData& game) const {
    if (game.parametersOpened) {
        const auto* s = ActiveSceneOne<Vornel::ParamsUpgradeScreen>();
        if (!s) return {};
        const engine::ui::Button* best = nullptr;
        float bestPrice = 0;
        const std::pair<const engine::ui::Button*, const engine::ui::Text*> rows[] = {
            {s->strength.Get(), s->strengthCost.Get()},
            {s->endurance.Get(), s->enduranceCost.Get()},
            {s->agility.Get(), s->agilityCost.Get()}};
        for (const auto& [button, cost] : rows)
            if (Buyable(button) && (!best || PriceOn(cost) < bestPrice)) best = button, bestPrice = PriceOn(cost);
        if (best) return TapOn(*best);
        return s->exit ? TapOn(*s->exit) : Step{};
    }
    if (game.shopOpened) {
        const auto* s = ActiveSceneOne<Vornel::WeaponShopScreen>();
        if (!s) return {};
        const Vornel::WeaponButton* swords = s->swordButton.Get();
        if (swords && Buyable(swords->upgradeButton.Get())) return TapOn(*swords->upgradeButton);
        return s->exit ? TapOn(*s->exit) : Step{};
    }
    return {};
}

RescueErrands::Step RescueErrands::AtCage(const Vornel::CageComponent& cage, engine::Vector3 hero) const {
    const Vornel::EnemyComponent* nearest = nullptr;
    for (const auto& guard : cage.enemies)
        if (guard && guard->health > 0 &&
            (!nearest || FlatDistance(guard->transform().position(), hero) < FlatDistance(nearest->transform().position(), hero)))
            nearest = guard.Get();
    if (nearest) {
        const engine::Vector3 at = nearest->transform().position();
        return FlatDistance(at, hero) > kGuardStand ? WalkTo(at) : Step{Step::Walk, hero, {}};
    }
    return WalkTo(cage.transform().TransformPoint({0, 0, kDoorDepth}));
}

std::vector<engine::Vector3> RescueErrands::GirlTrip(const Vornel::CageComponent& cage) const {
    const engine::Vector3 mouth = Flat(cage.transform().TransformPoint({0, 0, kYardMouth}));
    const engine::Vector3 corridor = Flat(cage.transform().TransformPoint({0, 0, kCorridor}));
    const Vornel::LocationComponent* nearest = nullptr;
    if (const auto* level = ActiveSceneOne<Vornel::LevelComponent>())
        for (const auto& l : level->locations)
            if (l && (!nearest || FlatDistance(l->transform().position(), corridor) <
                                      FlatDistance(nearest->transform().position(), corridor)))
                nearest = l.Get();
    engine::Vector3 end = corridor;
    if (nearest) {
        // Along the corridor (across the cage's facing) towards the location.
        const engine::Vector3 along = Flat(cage.transform().TransformDirection({1, 0, 0}));
        end = corridor + along * (engine::Dot(Flat(nearest->transform().position()) - corridor, along) * kCorridorReach);
    }
    return {end, corridor, mouth};
}

bool RescueErrands::Walking(std::vector<engine::Vector3>& route, engine::Vector3 hero, Step& step) const {
    while (!route.empty() && FlatDistance(route.front(), hero) < kReached) route.erase(route.begin());
    if (route.empty()) return false;
    step = WalkTo(route.front());
    return true;
}

RescueErrands::Step RescueErrands::HomeErrand(const Vornel::PlayerData& record, const Vornel::NPCsComponent& npcs,
                                              engine::Vector3 hero) const {
    const Vornel::CageComponent* masterCage = npcs.masterCagePoint.Get();
    if (!record.masterRescued && masterCage && Shown(masterCage) && !masterCage->opened) return AtCage(*masterCage, hero);
    if (record.girlRescued && npcs.girl && CanAffordSword(record))
        return IntoShop(npcs.girl->TransformPoint({0, 0, kShopDepth}));
    if (record.masterRescued && npcs.master && CanAffordParameter(record))
        return IntoShop(npcs.master->TransformPoint({0, 0, kShopDepth}));
    return {};
}

void RescueErrands::HomeThroughFirstLocation(std::vector<engine::Vector3>& route, engine::Vector3 hero) const {
    const auto* level = ActiveSceneOne<Vornel::LevelComponent>();
    const Vornel::LocationComponent* first = level && !level->locations.empty() ? level->locations[0].Get() : nullptr;
    if (!first) return;
    std::vector<engine::Vector3> in = RouteInto(*first);
    route.insert(route.end(), in.rbegin(), in.rend());
    route.push_back(StartPoint(hero));
}

float RescueErrands::CampReach(engine::Vector3 start) const {
    const auto* level = ActiveSceneOne<Vornel::LevelComponent>();
    const Vornel::LocationComponent* first = level && !level->locations.empty() ? level->locations[0].Get() : nullptr;
    return first ? FlatDistance(start, OutsidePoint(*first)) + kReached * 2 : kCampRadius;
}

engine::Vector3 RescueErrands::StartPoint(engine::Vector3 hero) const {
    const auto* level = ActiveSceneOne<Vornel::LevelComponent>();
    return level && level->playerStartPoint ? Flat(level->playerStartPoint->position()) : hero;
}

RescueErrands::Step RescueErrands::Next(const Vornel::GameData& game, const Vornel::PlayerData& record,
                                        engine::Vector3 hero, const Vornel::LocationComponent* at, bool cleared) {
    if (game.parametersOpened || game.shopOpened) {
        shopFrames_ = 0;
        return InShop(game);
    }
    const Vornel::NPCsComponent* npcs = game.npcs.Get();
    if (!npcs) return {};
    Step step;

    const Vornel::CageComponent* girlCage = npcs->girlCagePoint.Get();
    const bool girlCaged = !record.girlRescued && girlCage && Shown(girlCage) && !girlCage->opened;
    if (girlCaged && at && cleared && !girlTrip_) {
        std::vector<engine::Vector3> trip = GirlTrip(*girlCage);
        // Only from the location the yard opens onto.
        const Vornel::LocationComponent* from = nullptr;
        if (const auto* level = ActiveSceneOne<Vornel::LevelComponent>())
            for (const auto& l : level->locations)
                if (l && (!from || FlatDistance(l->transform().position(), trip[1]) <
                                       FlatDistance(from->transform().position(), trip[1])))
                    from = l.Get();
        if (from == at) girlTrip_ = true, out_ = trip, back_.clear();
    }
    if (girlTrip_) {
        if (game.dead || !girlCaged) {
            girlTrip_ = false;
            if (!game.dead && girlCage) {
                back_ = GirlTrip(*girlCage);
                std::reverse(back_.begin(), back_.end());
                // With something to buy, on through the location and its gate to the camp.
                if (HomeErrand(record, *npcs, hero).kind != Step::None) HomeThroughFirstLocation(back_, hero);
            }
        } else {
            if (Walking(out_, hero, step)) return step;
            return AtCage(*girlCage, hero);
        }
    }
    if (!game.dead && Walking(back_, hero, step)) return step;
    if (at) return {};

    const engine::Vector3 start = StartPoint(hero);
    // Beyond the corridor in front of the first location the camp is out of the bot's way.
    if (!onErrand_ && FlatDistance(start, hero) > CampReach(start)) return {};
    const Step errand = HomeErrand(record, *npcs, hero);
    if (errand.kind != Step::None) {
        // From beyond the camp by way of the start point: straight lines from the corridors would
        // run into the camp's fence.
        if (!onErrand_) onErrand_ = true, viaStart_ = FlatDistance(start, hero) > kCampRadius;
        if (viaStart_ && FlatDistance(start, hero) > kReached) return WalkTo(start);
        viaStart_ = false;
        if (errand.shop && FlatDistance(errand.point, hero) < kReached && ++shopFrames_ > kShopOpenFrames)
            stepOut_ = true, shopFrames_ = 0;
        if (stepOut_ && FlatDistance(start, hero) > kReached) return WalkTo(start);
        stepOut_ = false;
        return errand;
    }
    // And back to it afterwards: the routes into the locations begin there.
    if (onErrand_ && FlatDistance(start, hero) > kReached) return WalkTo(start);
    if (onErrand_ && girlCage && record.soulsInAltar > 0) {
        // The later locations lie beyond the first one: back through it to the corridor.
        const auto* level = ActiveSceneOne<Vornel::LevelComponent>();
        if (const Vornel::LocationComponent* first = level && !level->locations.empty() ? level->locations[0].Get() : nullptr) {
            back_ = RouteInto(*first);
            const std::vector<engine::Vector3> trip = GirlTrip(*girlCage);
            back_.push_back(trip[0]);
            back_.push_back(trip[1]);
        }
    }
    onErrand_ = false;
    if (Walking(back_, hero, step)) return step;
    return {};
}

}  // namespace app
