/*
 * Update turns age_ into a fraction k of lifeTime, and both the height and the fade follow from k.
 */
#include "engine/ui/floating_element.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void FloatingElement::Restart() {
    age_ = 0;
    fade_ = {};
    if (auto* r = GetComponent<RectTransform>()) start_ = r->anchoredPosition;
}

void FloatingElement::Start() { Restart(); }

void FloatingElement::Update() {
    age_ += GetTime().deltaTime;
    float k = lifeTime > 0 ? Clamp01(age_ / lifeTime) : 1.0f;
    if (auto* r = GetComponent<RectTransform>()) {
        // Quadratic ease-out: at k = 0.5 eased is 0.75, so a rise of 120 has already covered 90
        // units.
        float eased = 1.0f - (1.0f - k) * (1.0f - k);
        r->anchoredPosition = start_ + Vector2{0, rise * eased};
    }
    if (k < fadeStart) return;
    if (!fade_.captured()) fade_.Capture(gameObject());
    // With fadeStart 0.5, k = 0.75 gives 0.5; the test avoids dividing by zero.
    fade_.Apply(fadeStart >= 1.0f ? 1.0f : (k - fadeStart) / (1.0f - fadeStart));
}

SG_TYPE(FloatingElement, Component) {
    SG_FIELD(lifeTime);
    SG_FIELD(rise);
    SG_FIELD(fadeStart);
}

}  // namespace engine::ui
