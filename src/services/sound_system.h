#pragma once
// The game's sound: makes the sound bank at the start of the first run, loops the night theme and
// installs the player behind GameSounds, which plays a named sound on the effects group while
// sound is switched on. How loud each group is follows the settings (GameSettings).
#include "framework/game_system.h"

#include <string_view>

namespace Vornel {

class SoundSystem final : public GameSystem {
public:
    void OnInit() override;
    void OnDestroy() override;
    // Away from the game the output stops; on return the device is opened again if it was lost.
    void OnApplicationFocus(bool focused) override;
    void Play(std::string_view name);
};

}  // namespace Vornel
