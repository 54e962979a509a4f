#pragma once
// Whether the money covers the next purchases, as the shops price them: the bot's reason to walk
// to a shop.
#include "framework/game_view.h"

namespace app {

bool CanAffordSword(const Vornel::GameView& view);
bool CanAffordParameter(const Vornel::GameView& view);
// Enough money for a real step up: the next sword, or two parameter levels at the cheapest price.
bool WorthTheWalkHome(const Vornel::GameView& view);

}  // namespace app
