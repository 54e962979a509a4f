#include "framework/game_data.h"

#include "framework/injection.h"

namespace Vornel {

SG_INJECTABLE(GameData);

}  // namespace Vornel
