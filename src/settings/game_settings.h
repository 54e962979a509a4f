#pragma once
// The settings panel: three switches (sound, music, haptics) kept in the player record, each
// shown by an on or an off picture, the sound and music mixers turned to 0 dB or to
// volumeMuteValue, and every change saved at once. Without a panel the system does nothing.
#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/game_system.h"

namespace Vornel {

class GameSettings final : public GameSystem {
public:
    static constexpr float volumeMuteValue = -80;

    engine::Ref<engine::GameObject> SettingsPanel;
    engine::Ref<engine::ui::Button> ShowButton;
    engine::Ref<engine::ui::Button> ExitButton;
    engine::Ref<engine::ui::Button> MusicButton, SoundButton, VibroButton;
    // A picture is shown by activating its object and hiding its counterpart.
    engine::Ref<engine::ui::Image> SettingsSpriteClosed, SettingsSpriteOpened;
    engine::Ref<engine::ui::Image> MusicButtonOn, MusicButtonOff;
    engine::Ref<engine::ui::Image> SoundButtonOn, SoundButtonOff;
    engine::Ref<engine::ui::Image> VibroButtonOn, VibroButtonOff;
    engine::Ref<engine::AudioMixer> audioMixer;
    engine::Ref<engine::AudioMixer> musicMixer;

    void OnInit() override;
    void ShowPanel();
    void SetSound();
    void SetMusic();
    void SetVibro();
    void Set();
};

}  // namespace Vornel
