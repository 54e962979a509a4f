#pragma once
// The game's sound: makes the sound bank at the start of the first run, plays the night music and
// installs the player behind GameSounds, which plays a named sound on the effects group while
// sound is switched on. How loud each group is follows the settings (GameSettings).
//
// The music follows the moment: calm in the home camp, a touch tenser out in the locations, tense
// while enemies are on the hero and for a few seconds after. It only reads the game to decide.
#include "framework/game_system.h"

#include <string_view>

namespace Vornel {

class SoundSystem final : public GameSystem {
public:
    static constexpr float kRoamingTension = 0.3f;  // in a location, no enemy on the hero
    static constexpr float kFightHold = 5;          // real seconds a fight's tension outlasts it

    void OnInit() override;
    void OnUpdate() override;
    void OnDestroy() override;
    // Away from the game the output stops; on return the device is opened again if it was lost.
    void OnApplicationFocus(bool focused) override;
    void Play(std::string_view name);

private:
    float fightLeft_ = 0;  // real seconds of the last fight's tension still to come
};

}  // namespace Vornel
