// Registration of the engine's own classes.
#include "engine/core/register.h"

namespace engine {

SG_TYPE(Component, void) {}
SG_TYPE(Asset, void) {}
// A transform's pose is read and written by the scene builder and the tree copy themselves.
SG_TYPE(Transform, Component) {}

}  // namespace engine
