/*
 * Gives state ids their printable names through the shared enum lookup.
 */
#include "framework/game_state_id.h"

#include "framework/enum_name.h"

namespace Vornel {

std::string NameOf(GameStateID id) {
    return EnumName(id);
}

}  // namespace Vornel
