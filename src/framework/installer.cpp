/*
 * Registers the common installer base, which has no fields of its own.
 */
#include "framework/installer.h"

#include "engine/core/register.h"

namespace Vornel {

SG_TYPE(Installer, engine::Component) {}

}  // namespace Vornel
