/*
 * Registers the mask as a component type with no fields listed.
 */
#include "engine/ui/rect_mask.h"

#include "engine/core/register.h"

namespace engine::ui {

SG_TYPE(RectMask, Component) {}

}  // namespace engine::ui
