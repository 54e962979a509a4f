/*
 * Runs a settings widget with a sound and a haptic switch. Start loads the stored states and hooks
 * up the buttons; a press then flips the state, stores it, announces it through an event and
 * redraws the pictures. SettingsData does the storing, SettingsUI the rest.
 */
#include "settings/settings_ui.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/register.h"
#include "engine/storage/preferences.h"
#include "engine/storage/stored_number.h"
#include "settings/switch_pictures.h"

namespace Vornel {

SettingsData::SettingsData() {
    engine::Preferences& prefs = engine::Engine::Get().preferences();
    // Only a 1 counts as on, matching the 1 or 0 that the switches write.
    SoundState = engine::LoadStoredInt(prefs, _soundKey, 1, 0, 1) == 1;
    HapticState = engine::LoadStoredInt(prefs, _hapticKey, 1, 0, 1) == 1;
}

void SettingsData::SwitchSound() {
    SoundState = !SoundState;
    engine::Engine::Get().preferences().SetInt(_soundKey, SoundState ? 1 : 0);
}

void SettingsData::SwitchHaptic() {
    HapticState = !HapticState;
    engine::Engine::Get().preferences().SetInt(_hapticKey, HapticState ? 1 : 0);
}

void SettingsUI::Start() {
    _data = std::make_unique<SettingsData>();
    if (_soundButton)
        _soundButton->onClick.Add([self = engine::Ref<SettingsUI>(this)] {
            if (self) self->SwitchSound();
        });
    if (_hapticButton)
        _hapticButton->onClick.Add([self = engine::Ref<SettingsUI>(this)] {
            if (self) self->SwitchHaptic();
        });
    Refresh();
}

void SettingsUI::SwitchSound() {
    // Before Start there is no state to flip, so nothing is stored or announced.
    if (!_data) return;
    _data->SwitchSound();
    // Comes after the flip, so listeners get the new value.
    OnSoundStateChanged.Invoke(_data->SoundState);
    Refresh();
}

void SettingsUI::SwitchHaptic() {
    if (!_data) return;
    _data->SwitchHaptic();
    OnHapticStateChanged.Invoke(_data->HapticState);
    Refresh();
}

void SettingsUI::Refresh() {
    ShowSwitch(_soundEnabledSprite, _soundDisabledSprite, SoundState());
    ShowSwitch(_hapticEnabledSprite, _hapticDisabledSprite, HapticState());
}

SG_TYPE(SettingsUI, engine::Component) {
    SG_FIELD(_soundEnabledSprite);
    SG_FIELD(_soundDisabledSprite);
    SG_FIELD(_hapticEnabledSprite);
    SG_FIELD(_hapticDisabledSprite);
    SG_FIELD(_soundButton);
    SG_FIELD(_hapticButton);
    SG_FIELD(_closeButton);
}

}  // namespace Vornel
