/*
 * Fades a ground shadow evenly with its object's height and keeps the set of enabled shadows.
 */
#include "engine/render/blob_shadow.h"

#include "engine/core/register.h"
#include "engine/math/math.h"

namespace engine {

EnabledSet<BlobShadow>& BlobShadow::Enabled() {
    static EnabledSet<BlobShadow> set;
    return set;
}

SG_TYPE(BlobShadow, Component) {
    SG_FIELD(radius);
    SG_FIELD(opacity);
    SG_FIELD(groundHeight);
    SG_FIELD(fadeHeight);
}

float BlobShadow::OpacityAt(float objectHeight) const {
    float above = objectHeight - groundHeight;
    // Heights down to 0.01 below the ground still count as touching it, at full opacity.
    if (above < -0.01f || fadeHeight <= 0) return 0;
    return opacity * (1 - Clamp01(above / fadeHeight));
}

}  // namespace engine
