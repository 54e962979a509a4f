/*
 * Sets a text's wording, colour and size in one call, which also starts the coroutine that
 * destroys it.
 */
#include "feedback/floating_text.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"

namespace Vornel {

void FloatingText::Prestart(const std::string& text, const engine::Color& color, bool crit) {
    // With `txt` unset only wording and colour are skipped; scaling and timed removal still
    // happen.
    if (engine::ui::Text* t = txt.Get()) {
        t->text = text;
        t->color = color;
    }
    float scale = crit ? kCritScale : 1.0f;
    transform().SetLocalScale({scale, scale, scale});
    StartRoutine(RemoveLater());
}

engine::Routine FloatingText::RemoveLater() {
    co_await engine::Wait(kLifeTime);
    engine::Destroy(&gameObject());
}

SG_TYPE(FloatingText, engine::Component) { SG_FIELD(txt); }

}  // namespace Vornel
