#include "level/hp_bar.h"

#include "engine/core/register.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "level/enemy_component.h"
#include "services/number_text.h"

#include <cmath>

namespace Vornel {

HPBar* HPBar::PreStart(EnemyComponent& shown, int shownLevel) {
    enemy = &shown;
    if (bossIcon) bossIcon->SetActive(shown.IsBoss());
    if (level) level->text = std::to_string(shownLevel);
    shown.hpBar = this;
    Upd();
    return this;
}

void HPBar::Upd() {
    const EnemyComponent* e = enemy.Get();
    if (!e) return;
    Show(e->health, NumberText::Ceil(e->health) + "/" + NumberText::F0(e->maxHealth), e->maxHealth);
}

void HPBar::Show(float current, const std::string& healthText, float max) {
    if (health) health->text = healthText;
    if (bar) bar->fillAmount = max > 0 ? engine::Clamp01(current / max) : 0.0f;
}

void HPBar::PlaceAt(const engine::Vector3& screenPoint) {
    if (rect) rect->SetScreenPosition({screenPoint.x, screenPoint.y});
}

void HPBar::PlaceOffScreen() {
    // Out of sight without touching the active flag, which means "its enemy is dead".
    if (rect) rect->SetScreenPosition({-100000.0f, -100000.0f});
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
