/*
 * Keeps the sound and haptic switches in the engine's preferences and shows them as pairs of
 * pictures. A click goes from the button to SettingsUI, which has SettingsData flip and store the
 * value, then tells the listeners and redraws.
 */
#include "services/settings_ui.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/register.h"
#include "engine/storage/preferences.h"
#include "services/switch_pictures.h"

namespace Vornel {

SettingsData::SettingsData() {
    engine::Preferences& prefs = engine::Engine::Get().preferences();
    // A key that was never stored reads as 1, so both switches start on; a stored value other than
    // 1 reads as off.
    SoundState = prefs.GetInt(_soundKey, 1) == 1;
    HapticState = prefs.GetInt(_hapticKey, 1) == 1;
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
    // Until this object exists, SwitchSound and SwitchHaptic return without doing anything.
    _data = std::make_unique<SettingsData>();
    // The handler holds a Ref and tests it, so a click that arrives after the component is gone is
    // ignored.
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
    if (!_data) return;
    _data->SwitchSound();
    // Listeners are called after the new state has been written to the preferences, and before the
    // pictures change.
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
    t.Field("_soundEnabledSprite", &SettingsUI::_soundEnabledSprite);
    t.Field("_soundDisabledSprite", &SettingsUI::_soundDisabledSprite);
    t.Field("_hapticEnabledSprite", &SettingsUI::_hapticEnabledSprite);
    t.Field("_hapticDisabledSprite", &SettingsUI::_hapticDisabledSprite);
    t.Field("_soundButton", &SettingsUI::_soundButton);
    t.Field("_hapticButton", &SettingsUI::_hapticButton);
    t.Field("_closeButton", &SettingsUI::_closeButton);
}

}  // namespace Vornel
