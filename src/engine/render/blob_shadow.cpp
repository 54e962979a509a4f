#include "engine/render/blob_shadow.h"

#include "engine/core/register.h"
#include "engine/math/math.h"

namespace engine {

EnabledSet<BlobShadow>& BlobShadow::Enabled() {
    static EnabledSet<BlobShadow> set;
    return set;
}

SG_TYPE(BlobShadow, Component) {
    t.Field("radius", &BlobShadow::radius);
    t.Field("opacity", &BlobShadow::opacity);
    t.Field("groundHeight", &BlobShadow::groundHeight);
    t.Field("fadeHeight", &BlobShadow::fadeHeight);
}

float BlobShadow::OpacityAt(float objectHeight) const {
    float above = objectHeight - groundHeight;
    if (above < -0.01f || fadeHeight <= 0) return 0;
    return opacity * (1 - Clamp01(above / fadeHeight));
}

}  // namespace engine
