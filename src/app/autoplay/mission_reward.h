#pragma once
// The bot takes a mission's reward as soon as the panel shows its completion badge.
#include "framework/game_view.h"

namespace engine {
class Input;
}

namespace app {

class PointerHand;

// Taps the panel's collect button when its badge is showing; true when it tapped.
bool TapMissionReward(engine::Input& input, PointerHand& hand, const Vornel::GameView& view);

}  // namespace app
