#pragma once
// The game's sounds as synthesiser recipes (engine/audio/synth.h), and the name of its music
// (settings/night_music.h).
#include "engine/audio/synth.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vornel {

namespace Music {
inline constexpr std::string_view NightTheme = "night_theme";
}

// Every named sound of GameSounds (framework/game_sounds.h), with its recipe.
const std::vector<std::pair<std::string, engine::SynthSound>>& GameSoundBank();

}  // namespace Vornel
