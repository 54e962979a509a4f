#include "level/boss_shower.h"

#include "engine/core/register.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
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
    float enter = 0, leave = 1;
    const auto slab = [&](float d, float lo, float hi) {
        if (d == 0) return lo < 0 && 0 < hi;
        const float a = lo / d, b = hi / d;
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
        return true;
    };
    if (!slab(p.x, zone.min.x, zone.max.x) || !slab(p.y, zone.min.y, zone.max.y)) return 1;
    return enter < leave && enter > 0 ? enter : 1;
}

bool Inside(engine::Vector2 p, const engine::ui::UiRect& zone) {
    return zone.min.x < p.x && p.x < zone.max.x && zone.min.y < p.y && p.y < zone.max.y;
}

// The screen bounds of what a widget and everything under it draw, hidden parts included.
engine::ui::UiRect SubtreeBounds(const engine::Transform& t, engine::ui::UiRect bounds) {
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
    screenHeightOffset = s * static_cast<float>(engine::Screen::height() / 2 - 3 * static_cast<int>(pointerScreenOffset));
    screenWidthOffset = s * static_cast<float>(engine::Screen::width() / 2 - static_cast<int>(pointerScreenOffset));
    MeasureClearZones();
}

void BossShower::MeasureClearZones() {
    clearZones.clear();
    engine::ui::RectTransform* r = rect.Get();
    if (!r) return;
    engine::Transform& self = transform();
    const engine::Vector3 scale = self.localScale();
    const engine::Vector2 kept = r->anchoredPosition;
    self.SetLocalScale(engine::Vector3(1));
    // Screen pixels to the anchored position that puts the marker's centre there.
    const auto anchoredAt = [&](engine::Vector2 screenPoint) {
        r->anchoredPosition = kept;
        r->SetScreenPosition(screenPoint);
        return r->anchoredPosition;
    };
    const engine::Vector2 centre = anchoredAt(r->ScreenPosition());
    // The marker's reach: its farthest corner from its centre, so it holds however the arrow turns.
    const engine::ui::UiRect drawn = SubtreeBounds(self, {r->ScreenPosition(), r->ScreenPosition()});
    float reach = 0;
    for (const engine::Vector2 corner : {drawn.min, drawn.max, engine::Vector2{drawn.min.x, drawn.max.y},
                                         engine::Vector2{drawn.max.x, drawn.min.y}})
        reach = std::max(reach, engine::Magnitude(anchoredAt(corner) - centre));
    measuredShown_.clear();
    for (const auto& widget : keepClearOf) {
        measuredShown_.push_back(widget && widget->gameObject().activeInHierarchy());
        // A hidden widget has no place on screen yet (an ability not bought): it takes none.
        if (!measuredShown_.back()) continue;
        const engine::Vector2 p = widget->ScreenPosition();
        const engine::ui::UiRect bounds = SubtreeBounds(widget->transform(), {p, p});
        const engine::Vector2 a = anchoredAt(bounds.min) - centre, b = anchoredAt(bounds.max) - centre;
        clearZones.push_back({{std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach},
                              {std::max(a.x, b.x) + reach, std::max(a.y, b.y) + reach}});
    }
    r->anchoredPosition = kept;
    self.SetLocalScale(scale);
}

BossShower::Placement BossShower::Place(engine::Vector2 anchored, float halfWidth, float halfHeight,
                                        std::span<const engine::ui::UiRect> zones) {
    const bool inBox = std::fabs(anchored.x) < halfWidth && std::fabs(anchored.y) < halfHeight;
    const bool underHud = std::any_of(zones.begin(), zones.end(), [&](const auto& z) { return Inside(anchored, z); });
    const engine::Vector2 pinned{engine::Clamp(anchored.x, -halfWidth, halfWidth),
                                 engine::Clamp(anchored.y, -halfHeight, halfHeight)};
    float along = 1;
    for (const engine::ui::UiRect& zone : zones) along = std::min(along, EntryAlong(pinned, zone));
    return {pinned * along, !inBox || underHud, underHud};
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
    r->SetScreenPosition(screenPoint);
    const Placement at = Place(r->anchoredPosition, screenWidthOffset, screenHeightOffset, clearZones);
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
}

}  // namespace Vornel
