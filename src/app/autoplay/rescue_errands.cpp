#include "app/autoplay/rescue_errands.h"

#include "app/autoplay/route.h"
#include "app/autoplay/shop_prices.h"

#include <algorithm>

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

RescueErrands::Step TapOn(const Vornel::ButtonView& b) {
    RescueErrands::Step s;
    s.kind = RescueErrands::Step::Tap;
    s.tap = b.centre();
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

// A buy button the player can press now: interactable and not greyed.
bool Buyable(const Vornel::ButtonView* b) { return b && b->interactable && !b->greyed; }

// The nearest location to `point`.
const Vornel::LocationView* NearestLocation(const Vornel::GameView& view, engine::Vector3 point) {
    const Vornel::LocationView* nearest = nullptr;
    for (const Vornel::LocationView& l : view.locations)
        if (!nearest || FlatDistance(l.centre, point) < FlatDistance(nearest->centre, point)) nearest = &l;
    return nearest;
}

const Vornel::LocationView* FirstLocation(const Vornel::GameView& view) {
    return view.locations.empty() ? nullptr : &view.locations.front();
}

}  // namespace

RescueErrands::Step RescueErrands::InShop(const Vornel::GameView& view) {
    using Vornel::ButtonKind;
    if (view.screens.parameterShop) {
        const Vornel::ButtonView* best = nullptr;
        for (const char* row : {"strength", "endurance", "agility"}) {
            const Vornel::ButtonView* b = view.Button(ButtonKind::buyParameter, row);
            if (Buyable(b) && (!best || b->price < best->price)) best = b;
        }
        if (best) return TapOn(*best);
        const Vornel::ButtonView* close = view.Button(ButtonKind::parametersClose);
        return close ? TapOn(*close) : Step{};
    }
    if (view.screens.weaponShop) {
        const Vornel::ButtonView* swords = view.Button(ButtonKind::buyWeapon, "sword");
        if (Buyable(swords)) return TapOn(*swords);
        const Vornel::ButtonView* close = view.Button(ButtonKind::weaponShopClose);
        return close ? TapOn(*close) : Step{};
    }
    return {};
}

RescueErrands::Step RescueErrands::AtCage(const Vornel::CageView& cage, engine::Vector3 hero) {
    const Vornel::EnemyView* nearest = nullptr;
    for (const Vornel::EnemyView& guard : cage.guards)
        if (!nearest || FlatDistance(guard.position, hero) < FlatDistance(nearest->position, hero)) nearest = &guard;
    if (nearest) {
        const engine::Vector3 at = nearest->position;
        return FlatDistance(at, hero) > kGuardStand ? WalkTo(at) : Step{Step::Walk, hero, {}};
    }
    return WalkTo(cage.pose.Point({0, 0, kDoorDepth}));
}

std::vector<engine::Vector3> RescueErrands::GirlTrip(const Vornel::GameView& view, const Vornel::CageView& cage) {
    const engine::Vector3 mouth = Flat(cage.pose.Point({0, 0, kYardMouth}));
    const engine::Vector3 corridor = Flat(cage.pose.Point({0, 0, kCorridor}));
    engine::Vector3 end = corridor;
    if (const Vornel::LocationView* nearest = NearestLocation(view, corridor)) {
        // Along the corridor (across the cage's facing) towards the location.
        const engine::Vector3 along = Flat(cage.pose.Direction({1, 0, 0}));
        end = corridor + along * (engine::Dot(Flat(nearest->centre) - corridor, along) * kCorridorReach);
    }
    return {end, corridor, mouth};
}

bool RescueErrands::Walking(std::vector<engine::Vector3>& route, engine::Vector3 hero, Step& step) {
    while (!route.empty() && FlatDistance(route.front(), hero) < kReached) route.erase(route.begin());
    if (route.empty()) return false;
    step = WalkTo(route.front());
    return true;
}

RescueErrands::Step RescueErrands::HomeErrand(const Vornel::GameView& view, engine::Vector3 hero) {
    const Vornel::RecordView& record = view.record;
    const Vornel::CampView& camp = view.camp;
    if (!record.masterRescued && camp.masterCage && camp.masterCage->shown && !camp.masterCage->opened)
        return AtCage(*camp.masterCage, hero);
    if (record.girlRescued && camp.girl && CanAffordSword(view)) return IntoShop(camp.girl->Point({0, 0, kShopDepth}));
    if (record.masterRescued && camp.master && CanAffordParameter(view))
        return IntoShop(camp.master->Point({0, 0, kShopDepth}));
    return {};
}

void RescueErrands::HomeThroughFirstLocation(const Vornel::GameView& view, std::vector<engine::Vector3>& route,
                                             engine::Vector3 hero) {
    const Vornel::LocationView* first = FirstLocation(view);
    if (!first) return;
    std::vector<engine::Vector3> in = RouteInto(*first);
    route.insert(route.end(), in.rbegin(), in.rend());
    route.push_back(StartPoint(view, hero));
}

float RescueErrands::CampReach(const Vornel::GameView& view, engine::Vector3 start) {
    const Vornel::LocationView* first = FirstLocation(view);
    return first ? FlatDistance(start, OutsidePoint(*first)) + kReached * 2 : kCampRadius;
}

engine::Vector3 RescueErrands::StartPoint(const Vornel::GameView& view, engine::Vector3 hero) {
    return view.startPoint ? Flat(*view.startPoint) : hero;
}

RescueErrands::Step RescueErrands::Next(const Vornel::GameView& view, engine::Vector3 hero,
                                        const Vornel::LocationView* at, bool cleared) {
    if (view.screens.parameterShop || view.screens.weaponShop) {
        shopFrames_ = 0;
        return InShop(view);
    }
    if (!view.campPresent) return {};
    const Vornel::RecordView& record = view.record;
    const bool dead = view.hero.dead;
    Step step;

    const Vornel::CageView* girlCage = view.camp.girlCage ? &*view.camp.girlCage : nullptr;
    const bool girlCaged = !record.girlRescued && girlCage && girlCage->shown && !girlCage->opened;
    if (girlCaged && at && cleared && !girlTrip_) {
        std::vector<engine::Vector3> trip = GirlTrip(view, *girlCage);
        // Only from the location the yard opens onto.
        const Vornel::LocationView* from = NearestLocation(view, trip[1]);
        if (from && from->number == at->number) girlTrip_ = true, out_ = trip, back_.clear();
    }
    if (girlTrip_) {
        if (dead || !girlCaged) {
            girlTrip_ = false;
            if (!dead && girlCage) {
                back_ = GirlTrip(view, *girlCage);
                std::reverse(back_.begin(), back_.end());
                // With something to buy, on through the location and its gate to the camp.
                if (HomeErrand(view, hero).kind != Step::None) HomeThroughFirstLocation(view, back_, hero);
            }
        } else {
            if (Walking(out_, hero, step)) return step;
            return AtCage(*girlCage, hero);
        }
    }
    if (!dead && Walking(back_, hero, step)) return step;
    if (at) return {};

    const engine::Vector3 start = StartPoint(view, hero);
    // Beyond the corridor in front of the first location the camp is out of the bot's way.
    if (!onErrand_ && FlatDistance(start, hero) > CampReach(view, start)) return {};
    const Step errand = HomeErrand(view, hero);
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
        if (const Vornel::LocationView* first = FirstLocation(view)) {
            back_ = RouteInto(*first);
            const std::vector<engine::Vector3> trip = GirlTrip(view, *girlCage);
            back_.push_back(trip[0]);
            back_.push_back(trip[1]);
        }
    }
    onErrand_ = false;
    if (Walking(back_, hero, step)) return step;
    return {};
}

}  // namespace app
