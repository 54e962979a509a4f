#include "engine/render/light.h"

#include "engine/core/register.h"

namespace engine {

SG_TYPE(Light, Component) {
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("ambient", &Light::ambient);
}

}  // namespace engine
