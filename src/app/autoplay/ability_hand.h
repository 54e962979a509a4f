#pragma once
// The bot's use of the abilities, through the pointer like the rest of it. On the level-up screen it
// takes an offered ability it has not got yet, else the one that comes first in a fixed preference
// (the same order breaks ties among new ones):
//   slam, frost aura, critical hit, vortex, dodge
// (slam and aura turn a crowd into a fight the hero wins standing; crit speeds every kill; the
// vortex is strong but short; dodge only trims the damage taken). In a fight it taps slam when two
// or more enemies (or a boss) stand within the blow, and vortex when two or more stand close
// around the hero, each only when its button shows it ready.
#include "framework/game_view.h"

#include <string>
#include <vector>

namespace engine {
class Input;
}

namespace app {

class PointerHand;

class AbilityHand {
public:
    // True when the bot should do nothing else this frame: it tapped, or the choice is on screen.
    bool Act(engine::Input& input, PointerHand& hand, const Vornel::GameView& view);
    // Names of the abilities chosen, in order ("stamp", "aura", ...).
    const std::vector<std::string>& choices() const { return choices_; }

private:
    bool Choose(engine::Input& input, PointerHand& hand, const Vornel::GameView& view);
    bool Fire(engine::Input& input, PointerHand& hand, const Vornel::GameView& view);
    std::vector<std::string> choices_;
    int coolFrames_ = 0;  // after a tap in a fight, as a player looks before tapping again
    int liftFrames_ = 0;  // the finger is off the screen after a tap
};

}  // namespace app
