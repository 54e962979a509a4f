#include "engine/render/light.h"

#include "engine/core/register.h"

namespace engine {

EnabledSet<Light>& Light::Enabled() {
    static EnabledSet<Light> set;
    return set;
}

SG_TYPE(Light, Component) {
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("ambient", &Light::ambient);
}

}  // namespace engine
