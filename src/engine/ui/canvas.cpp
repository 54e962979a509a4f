#include "engine/ui/canvas.h"

#include "engine/core/engine.h"

#include "engine/core/register.h"

#include <cmath>

namespace engine::ui {

float Canvas::ScaleFor(Vector2 reference, float match, Vector2 screenSize) {
    if (reference.x <= 0 || reference.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1.0f;
    // Blending in log space keeps a screen twice as wide and half as tall at scale 1 for match 0.5.
    float logWidth = std::log2(screenSize.x / reference.x);
    float logHeight = std::log2(screenSize.y / reference.y);
    return std::exp2(LerpUnclamped(logWidth, logHeight, Clamp01(match)));
}

EnabledSet<Canvas>& Canvas::Enabled(Engine& engine) {
    return engine.Owned<EnabledSet<Canvas>>();
}

void Canvas::OnEnable() {
    Enabled(gameObject().engine()).Add(*this);
}

void Canvas::OnDisable() {
    Enabled(gameObject().engine()).Remove(*this);
}

SG_TYPE(Canvas, Component) {
    SG_FIELD(referenceResolution);
    SG_FIELD(matchWidthOrHeight);
}

}  // namespace engine::ui
