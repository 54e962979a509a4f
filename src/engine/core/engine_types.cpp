// Registration of the engine's own classes.
#include "engine/core/register.h"

namespace engine {

SG_TYPE(Component, void) {}
SG_TYPE(Asset, void) {}
SG_TYPE(Transform, Component) {
    SG_FIELD(localPosition);
    SG_FIELD(localRotation);
    SG_FIELD(localScale);
}

}  // namespace engine
