/*
 * Registers the stage offer's button and text as fields of its type.
 */
#include "world/next_stage_screen.h"

#include "engine/core/register.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Vornel {

SG_TYPE(NextStageScreen, UIScreen) {
    SG_FIELD(button);
    SG_FIELD(txt);
}

}  // namespace Vornel
