/*
 * Connects the settings panel's buttons to the switches in the player record. Each handler changes
 * one thing and then calls Set, which brings pictures and mixers in line with the record and saves
 * it.
 */
#include "settings/game_settings.h"

#include "engine/core/register.h"
#include "framework/bootstrap.h"
#include "framework/game_sounds.h"
#include "framework/player_data.h"
#include "settings/switch_pictures.h"

namespace Vornel {

namespace {
// Adds a click handler that does nothing once the owner is gone. The click sound is requested
// before fn runs, so for the sound switch it goes by the state before the change. A missing button
// is skipped.
template <class Fn>
void Wire(const engine::Ref<engine::ui::Button>& button, GameSettings* owner, Fn fn) {
    if (!button) return;
    button->onClick.Add([self = engine::Ref<GameSettings>(owner), fn] {
        if (GameSettings* s = self.Get()) {
            GameSounds::Play(Sounds::Button);
            (s->*fn)();
        }
    });
}
}  // namespace

// Without a panel it returns before Set, so the mixers are not touched here either. Show and exit
// share one handler because ShowPanel toggles.
void GameSettings::OnInit() {
    if (!SettingsPanel) return;
    Wire(MusicButton, this, &GameSettings::SetMusic);
    Wire(SoundButton, this, &GameSettings::SetSound);
    Wire(VibroButton, this, &GameSettings::SetVibro);
    Wire(ShowButton, this, &GameSettings::ShowPanel);
    Wire(ExitButton, this, &GameSettings::ShowPanel);
    Set();
}

void GameSettings::ShowPanel() {
    if (!SettingsPanel) return;
    SettingsPanel->SetActive(!SettingsPanel->activeSelf());
    Set();
}

void GameSettings::SetSound() {
    player->SoundOn = !player->SoundOn;
    Set();
}

void GameSettings::SetMusic() {
    player->MusicOn = !player->MusicOn;
    Set();
}

void GameSettings::SetVibro() {
    player->VibroOn = !player->VibroOn;
    Set();
}

// Derives everything from the current state, so it can be called at any time, as OnInit does to
// apply the stored switches at the start.
void GameSettings::Set() {
    if (SoundButton) ShowSwitch(SoundButtonOn, SoundButtonOff, player->SoundOn);
    if (MusicButton) ShowSwitch(MusicButtonOn, MusicButtonOff, player->MusicOn);
    if (VibroButton) ShowSwitch(VibroButtonOn, VibroButtonOff, player->VibroOn);
    // Uses activeInHierarchy, so the panel counts as open only if its parents are active as well.
    if (SettingsSpriteClosed && SettingsSpriteOpened && SettingsPanel)
        ShowSwitch(SettingsSpriteOpened, SettingsSpriteClosed, SettingsPanel->activeInHierarchy());
    // The same parameter name is set on two separate mixers, so sound and music are muted
    // independently: on gives 0, off gives -80.
    if (audioMixer) audioMixer->SetFloat("Volume", player->SoundOn ? 0 : volumeMuteValue);
    if (musicMixer) musicMixer->SetFloat("Volume", player->MusicOn ? 0 : volumeMuteValue);
    Bootstrap::Instance()->SaveGame();
}

SG_SYSTEM(GameSettings, GameSystem) {
    SG_FIELD(SettingsPanel);
    SG_FIELD(ShowButton);
    SG_FIELD(ExitButton);
    SG_FIELD(MusicButton);
    SG_FIELD(SoundButton);
    SG_FIELD(VibroButton);
    SG_FIELD(SettingsSpriteClosed);
    SG_FIELD(SettingsSpriteOpened);
    SG_FIELD(MusicButtonOn);
    SG_FIELD(MusicButtonOff);
    SG_FIELD(SoundButtonOn);
    SG_FIELD(SoundButtonOff);
    SG_FIELD(VibroButtonOn);
    SG_FIELD(VibroButtonOff);
    SG_FIELD(audioMixer);
    SG_FIELD(musicMixer);
}

}  // namespace Vornel
