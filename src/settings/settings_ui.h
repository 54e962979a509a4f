#pragma once
// A self-contained settings widget with its own sound and haptic switches, kept under two
// preference keys and announced through two events. Nothing in the game listens to them: the
// game's own switches are GameSettings'.
#include "engine/core/event.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

#include <memory>

namespace Vornel {

// The widget's two switches; loaded from the preference store when made, stored at each switch.
class SettingsData {
public:
    static constexpr const char* _soundKey = "game.sound.state";
    static constexpr const char* _hapticKey = "game.haptic.state";

    bool SoundState = true;
    bool HapticState = true;

    SettingsData();
    void SwitchSound();
    void SwitchHaptic();
};

class SettingsUI final : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _soundEnabledSprite, _soundDisabledSprite;
    engine::Ref<engine::ui::Image> _hapticEnabledSprite, _hapticDisabledSprite;
    engine::Ref<engine::ui::Button> _soundButton, _hapticButton, _closeButton;
    engine::Event<bool> OnSoundStateChanged;
    engine::Event<bool> OnHapticStateChanged;

    bool SoundState() const { return _data && _data->SoundState; }
    bool HapticState() const { return _data && _data->HapticState; }
    engine::ui::Button* CloseButton() const { return _closeButton.Get(); }

    void Start() override;
    void SwitchSound();
    void SwitchHaptic();

private:
    void Refresh();
    std::unique_ptr<SettingsData> _data;
};

}  // namespace Vornel
