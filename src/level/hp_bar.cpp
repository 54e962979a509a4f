/*
 * Shows health as a fill and text, and decides when the bar's object is active. PreStart links bar
 * and enemy both ways; from then on Upd reads the enemy and passes its numbers to Show, which
 * other callers can feed directly. SetAlive and SetParked drive the same active flag, and parked_
 * is what tells a live but hidden bar from a dead one.
 */
#include "level/hp_bar.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/platform/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "feedback/number_text.h"
#include "level/enemy_component.h"

#include <cmath>
#include <functional>

namespace Vornel {

HPBar* HPBar::PreStart(EnemyComponent& shown, int shownLevel) {
    enemy = &shown;
    if (bossIcon) bossIcon->SetActive(shown.IsBoss());
    if (level) level->text = std::to_string(shownLevel);
    shown.hpBar = this;
    Upd();
    if (!engine::Presented()) SetParked(true);
    return this;
}

void HPBar::Upd() {
    const EnemyComponent* e = enemy.Get();
    if (!e) return;
    // Both rounded up: a grown maximum such as 270.4 would read 271/270 at full health.
    Show(e->health, NumberText::Ceil(e->health) + "/" + NumberText::Ceil(e->maxHealth), e->maxHealth);
}

void HPBar::Show(float current, const std::string& healthText, float max) {
    if (health) health->text = healthText;
    // A maximum of zero or less empties the bar instead of dividing by it; 3 of 12 fills 0.25.
    if (bar) bar->fillAmount = max > 0 ? engine::Clamp01(current / max) : 0.0f;
}

void HPBar::PlaceAt(const engine::Vector3& screenPoint) {
    if (rect) rect->SetScreenPosition({screenPoint.x, screenPoint.y});
}

engine::ui::UiRect HPBar::FootprintAt(engine::Vector2 pivot) {
    const engine::Vector2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    // The tree is measured on the first call and again only when the screen size changes. A child
    // switched on or off in between does not alter the cached footprint.
    if (rect && screen != footprintScreen_) {
        footprintScreen_ = screen;
        const engine::Vector2 at = rect->ScreenPosition();
        engine::ui::UiRect all = rect->ScreenRect();
        std::function<void(engine::Transform&)> grow = [&](engine::Transform& t) {
            for (engine::Transform* child : t.children()) {
                // An inactive child is skipped with everything below it, while an active one
                // without a graphic is still searched for graphics deeper down.
                if (!child->gameObject().activeSelf()) continue;
                if (const auto* r = child->GetComponent<engine::ui::RectTransform>();
                    r && child->GetComponent<engine::ui::Graphic>()) {
                    const engine::ui::UiRect c = r->ScreenRect();
                    all = {glm::min(all.min, c.min), glm::max(all.max, c.max)};
                }
                grow(*child);
            }
        };
        grow(transform());
        // Stored relative to the pivot so that it can be moved without measuring: with the pivot
        // at x 100 and the left edge at 60 the minimum is -40, and a pivot at 500 later puts that
        // edge at 460.
        footprint_ = {all.min - at, all.max - at};
    }
    return {footprint_.min + pivot, footprint_.max + pivot};
}

void HPBar::SetAlive(bool alive) {
    // Unseen frames need no bars: there a live bar waits parked.
    parked_ = alive && !engine::Presented();
    gameObject().SetActive(alive && !parked_);
}

bool HPBar::Alive() const {
    return parked_ || gameObject().activeSelf();
}

void HPBar::SetParked(bool parked) {
    // A dead bar is refused here. Parking it would make Alive report true, and unparking it
    // afterwards would show a bar for a dead enemy.
    if (parked == parked_ || !Alive()) return;
    parked_ = parked;
    gameObject().SetActive(!parked);
}

SG_TYPE(HPBar, engine::Component) {
    SG_FIELD(bar);
    SG_FIELD(level);
    SG_FIELD(health);
    SG_FIELD(bossIcon);
    SG_FIELD(rect);
    SG_FIELD(enemy, engine::kFieldTransient);
}

}  // namespace Vornel
