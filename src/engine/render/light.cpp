/*
 * Registers the light's editable fields and holds the set of enabled lights that CollectFrame
 * reads.
 */
#include "engine/render/light.h"

#include "engine/core/register.h"

namespace engine {

EnabledSet<Light>& Light::Enabled() {
    static EnabledSet<Light> set;
    return set;
}

SG_TYPE(Light, Component) {
    SG_FIELD(color);
    SG_FIELD(intensity);
    SG_FIELD(ambient);
}

}  // namespace engine
