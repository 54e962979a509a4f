#pragma once
// The game's sounds and its one piece of music, as synthesiser recipes (engine/audio/synth.h).
#include "engine/audio/synth.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vornel {

namespace Music {
inline constexpr std::string_view NightTheme = "night_theme";
}

// Every named sound of GameSounds (framework/game_sounds.h) and the night theme, with its recipe.
const std::vector<std::pair<std::string, engine::SynthSound>>& GameSoundBank();

// The night theme: a slow, quiet loop of pad chords under a pentatonic line, 16 s long.
engine::SynthSound NightTheme();

}  // namespace Vornel
