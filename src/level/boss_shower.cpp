#include "level/boss_shower.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/keep_clear.h"
#include "engine/ui/rect_transform.h"
#include "framework/game_data.h"
#include "player/camera_point_component.h"
#include "player/player_component.h"
#include "util/my.h"

#include <algorithm>
#include <cmath>

namespace Vornel {

namespace {
// The interface is laid out for this height; pixels times 1920 / height are canvas units.
constexpr float kReferenceHeight = 1920;

// The fraction of the way from the centre to `p` at which that segment enters the open `zone`;
// 1 when it misses it, or starts inside it (no way out to be had there).
float EntryAlong(engine::Vector2 p, const engine::ui::UiRect& zone) {
    // Clips the segment from the centre to p against the x and y ranges of the zone. The segment
    // is inside while both ranges hold, from the later entry to the earlier exit.
    float enter = 0, leave = 1;
    const auto slab = [&](float d, float lo, float hi) {
        // A segment that does not move along this axis has no crossing to divide for; it can only
        // hit the zone if the centre already lies within the range.
        if (d == 0) return lo < 0 && 0 < hi;
        const float a = lo / d, b = hi / d;
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
        return true;
    };
    if (!slab(p.x, zone.min.x, zone.max.x) || !slab(p.y, zone.min.y, zone.max.y)) return 1;
    // An enter of 0 means the centre is not outside the zone, and enter >= leave means the ranges
    // never overlap on the segment.
    return enter < leave && enter > 0 ? enter : 1;
}

bool Inside(engine::Vector2 p, const engine::ui::UiRect& zone) {
    return zone.min.x < p.x && p.x < zone.max.x && zone.min.y < p.y && p.y < zone.max.y;
}

// The screen bounds of what a widget and everything under it draw, hidden parts included.
engine::ui::UiRect SubtreeBounds(const engine::Transform& t, engine::ui::UiRect bounds) {
    // Only objects with both a RectTransform and a Graphic widen the bounds; plain containers are
    // passed through to their children. The caller seeds bounds with a point of the widget, so a
    // widget that draws nothing yields just that point.
    const engine::GameObject& go = t.gameObject();
    if (const auto* r = go.GetComponent<engine::ui::RectTransform>(); r && go.GetComponent<engine::ui::Graphic>()) {
        const engine::ui::UiRect own = r->ScreenRect();
        bounds = {{std::min(bounds.min.x, own.min.x), std::min(bounds.min.y, own.min.y)},
                  {std::max(bounds.max.x, own.max.x), std::max(bounds.max.y, own.max.y)}};
    }
    for (const engine::Transform* child : t.children()) bounds = SubtreeBounds(*child, bounds);
    return bounds;
}
}  // namespace

void BossShower::PreStart(GameData& gameData) {
    game = &gameData;
    looker = &My::Looker("looker", &transform());
    const float s = kReferenceHeight / static_cast<float>(engine::Screen::height());
    // On a screen 1080 by 1920 with an offset of 120 the scale s is 1, the half height 960 - 360 =
    // 600 and the half width 540 - 120 = 420.
    screenHeightOffset = s * static_cast<float>(engine::Screen::height() / 2 - 3 * static_cast<int>(pointerScreenOffset));
    screenWidthOffset = s * static_cast<float>(engine::Screen::width() / 2 - static_cast<int>(pointerScreenOffset));
    MeasureClearZones();
}

void BossShower::MeasureClearZones() {
    hudZones.clear();
    if (!rect) return;
    const engine::ui::UiRect drawn = DrawnAround();
    reach = 0;
    for (const engine::Vector2 corner : {drawn.min, drawn.max, engine::Vector2{drawn.min.x, drawn.max.y},
                                         engine::Vector2{drawn.max.x, drawn.min.y}})
        reach = std::max(reach, engine::Magnitude(corner));
    measuredShown_.clear();
    for (const auto& widget : keepClearOf) {
        measuredShown_.push_back(widget && widget->gameObject().activeInHierarchy());
        // A hidden widget has no place on screen yet (an ability not bought): it takes none.
        if (!measuredShown_.back()) continue;
        const engine::Vector2 p = widget->ScreenPosition();
        hudZones.push_back(Anchored(SubtreeBounds(widget->transform(), {p, p})));
    }
}

engine::ui::UiRect BossShower::DrawnAround() {
    engine::Transform& self = transform();
    const engine::Vector3 scale = self.localScale();
    self.SetLocalScale(engine::Vector3(1));  // a hidden marker is measured as it would show
    const engine::Vector2 at = rect->ScreenPosition();
    const engine::ui::UiRect drawn = Anchored(SubtreeBounds(self, {at, at}));
    const engine::Vector2 centre = Anchored({at, at}).min;
    self.SetLocalScale(scale);
    return {drawn.min - centre, drawn.max - centre};
}

engine::ui::UiRect BossShower::Anchored(const engine::ui::UiRect& screen) {
    engine::ui::RectTransform& r = *rect;
    const engine::Vector2 kept = r.anchoredPosition;
    const auto at = [&](engine::Vector2 screenPoint) {
        r.anchoredPosition = kept;
        r.SetScreenPosition(screenPoint);
        return r.anchoredPosition;
    };
    const engine::Vector2 a = at(screen.min), b = at(screen.max);
    r.anchoredPosition = kept;
    return {glm::min(a, b), glm::max(a, b)};
}

void BossShower::MeasureKeepOff() {
    keepOff_.clear();
    // The hero's bar down to his feet: the hero and all that is drawn over him.
    if (const engine::ui::RectTransform* bar = heroBar.Get(); bar && bar->gameObject().activeInHierarchy()) {
        const engine::Vector2 p = bar->ScreenPosition();
        engine::ui::UiRect hero = SubtreeBounds(bar->transform(), {p, p});
        if (heroFeet_) hero = {glm::min(hero.min, *heroFeet_), glm::max(hero.max, *heroFeet_)};
        keepOff_.push_back(Anchored(hero));
    }
    for (const engine::ui::UiRect& hint : engine::ui::KeepClearRects(gameObject().engine()))
        keepOff_.push_back(Anchored(hint));
}

BossShower::Placement BossShower::Place(engine::Vector2 anchored, float halfWidth, float halfHeight,
                                        const Zones& zones) {
    const auto grown = [&](const engine::ui::UiRect& z) {
        return engine::ui::UiRect{z.min - engine::Vector2(zones.reach), z.max + engine::Vector2(zones.reach)};
    };
    const auto kept = [&](const engine::ui::UiRect& z) {
        return engine::ui::UiRect{z.min - zones.drawn.max, z.max - zones.drawn.min};
    };
    const bool inBox = std::fabs(anchored.x) < halfWidth && std::fabs(anchored.y) < halfHeight;
    const bool underHud =
        std::any_of(zones.hud.begin(), zones.hud.end(), [&](const auto& z) { return z.Contains(anchored); });
    const engine::Vector2 pinned{engine::Clamp(anchored.x, -halfWidth, halfWidth),
                                 engine::Clamp(anchored.y, -halfHeight, halfHeight)};
    float along = 1;
    for (const engine::ui::UiRect& zone : zones.hud) along = std::min(along, EntryAlong(pinned, grown(zone)));
    // Stepping back to where the way out enters a zone leaves the point outside every zone passed
    // (each is convex), so each zone is met once at most.
    bool clear = true;
    for (size_t step = 0; step < zones.keepOff.size() && clear; ++step) {
        const auto on = std::find_if(zones.keepOff.begin(), zones.keepOff.end(),
                                     [&](const auto& z) { return Inside(pinned * along, kept(z)); });
        if (on == zones.keepOff.end()) break;
        const float entry = EntryAlong(pinned * along, kept(*on));
        clear = entry < 1;
        along *= entry;
    }
    return {pinned * along, (!inBox || underHud) && clear, underHud};
}

void BossShower::Upd() {
    engine::Transform& self = transform();
    const engine::Transform* goal = target.Get();
    self.SetLocalScale(engine::Vector3(goal ? 1.0f : 0.0f));
    if (!goal) return;
    const GameData* g = game.Get();
    const PlayerComponent* hero = g ? g->Player.Get() : nullptr;
    if (looker && hero) {
        looker->SetPosition(hero->transform().position());
        looker->LookAt(goal->position());
        if (arrow) arrow->SetLocalEulerAngles({0, 0, 90 - looker->eulerAngles().y});
    }
    const CameraPointComponent* rig = g ? g->cam.Get() : nullptr;
    const engine::Camera* camera = rig ? rig->camera.Get() : nullptr;
    if (!camera || !rect) return;
    heroFeet_.reset();
    // Only a drawn pointer keeps off the hero (PlaceAt): unseen frames need not project him.
    if (hero && engine::Presented())
        if (const engine::Vector3 feet = camera->WorldToScreenPoint(hero->transform().position()); feet.z > 0)
            heroFeet_ = engine::Vector2(feet.x, feet.y);
    const engine::Vector3 p = camera->WorldToScreenPoint(goal->position());
    PlaceAt({p.x, p.y});
}

void BossShower::PlaceAt(engine::Vector2 screenPoint) {
    engine::ui::RectTransform* r = rect.Get();
    if (!r) return;
    // Widgets come and go (an ability bought shows its button): the zones follow what is shown.
    bool changed = measuredShown_.size() != keepClearOf.size();
    for (size_t i = 0; i < keepClearOf.size() && !changed; ++i)
        changed = measuredShown_[i] != (keepClearOf[i] && keepClearOf[i]->gameObject().activeInHierarchy());
    if (changed) MeasureClearZones();
    // Unseen frames skip what moves with the hero: the marker is only drawn.
    const bool seen = engine::Presented();
    if (seen) MeasureKeepOff();
    const engine::ui::UiRect drawn = seen ? DrawnAround() : engine::ui::UiRect{};
    r->SetScreenPosition(screenPoint);
    const Placement at = Place(r->anchoredPosition, screenWidthOffset, screenHeightOffset,
                               {.hud = hudZones, .reach = reach, .keepOff = keepOff_, .drawn = drawn});
    // A goal the player can see needs no pointer, which would only cover it; one under the HUD
    // cannot be seen, so it keeps its pointer.
    const bool onScreen = screenPoint.x > 0 && screenPoint.y > 0 &&
                          screenPoint.x < static_cast<float>(engine::Screen::width()) &&
                          screenPoint.y < static_cast<float>(engine::Screen::height());
    const bool shown = at.shown && (!onScreen || at.underHud);
    transform().SetLocalScale(engine::Vector3(shown ? 1.0f : 0.0f));
    r->anchoredPosition = at.position;
}

SG_TYPE(BossShower, engine::Component) {
    SG_FIELD(pointerScreenOffset);
    SG_FIELD(arrow);
    SG_FIELD(rect);
    SG_FIELD(target, engine::kFieldTransient);
    SG_FIELD(image);
    SG_FIELD(game, engine::kFieldTransient);
    SG_FIELD(screenHeightOffset, engine::kFieldTransient);
    SG_FIELD(screenWidthOffset, engine::kFieldTransient);
    SG_FIELD(looker, engine::kFieldTransient);
    SG_FIELD(keepClearOf);
    SG_FIELD(heroBar);
}

}  // namespace Vornel
