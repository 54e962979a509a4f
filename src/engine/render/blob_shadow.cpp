/*
 * Keeps each engine's set of enabled shadows current through the enable and disable hooks, and
 * works out how dark a shadow is.
 */
#include "engine/render/blob_shadow.h"

#include "engine/core/engine.h"

#include "engine/core/register.h"
#include "engine/math/math.h"

namespace engine {

EnabledSet<BlobShadow>& BlobShadow::Enabled(Engine& engine) {
    return engine.Owned<EnabledSet<BlobShadow>>();
}

void BlobShadow::OnEnable() {
    Enabled(gameObject().engine()).Add(*this);
}

void BlobShadow::OnDisable() {
    Enabled(gameObject().engine()).Remove(*this);
}

SG_TYPE(BlobShadow, Component) {
    SG_FIELD(radius);
    SG_FIELD(opacity);
    SG_FIELD(groundHeight);
    SG_FIELD(fadeHeight);
}

float BlobShadow::OpacityAt(float objectHeight) const {
    float above = objectHeight - groundHeight;
    // The small slack forgives rounding at ground level, and the fadeHeight test prevents a
    // division by zero. With the defaults, 1 unit up gives 0.45 * 0.75 = 0.3375.
    if (above < -0.01f || fadeHeight <= 0) return 0;
    return opacity * (1 - Clamp01(above / fadeHeight));
}

}  // namespace engine
