// Registration of the engine's own classes.
#include "engine/core/register.h"

namespace engine {

SG_TYPE(Component, void) {}
SG_TYPE(Asset, void) {}
SG_TYPE(Transform, Component) {
    t.Field("localPosition", &Transform::localPosition);
    t.Field("localRotation", &Transform::localRotation);
    t.Field("localScale", &Transform::localScale);
}

}  // namespace engine
