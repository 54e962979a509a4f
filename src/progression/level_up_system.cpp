/*
 * Registers a system whose init and update do nothing, so no fields are listed.
 */
#include "progression/level_up_system.h"

#include "engine/core/register.h"

namespace Vornel {

SG_SYSTEM(LevelUpSystem, GameSystem) {}

}  // namespace Vornel
