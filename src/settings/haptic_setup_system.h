#pragma once
// Haptic feedback by name: the tuning panel has a row for each of the game's haptics from the start
// and the first request of another name makes its row with the asked pattern and cool-down; every request plays the row's current pattern when haptics are on
// and its cool-down has run out. Installed behind GameData.Vibro at OnInit.
#include "engine/core/game_object.h"
#include "framework/game_system.h"
#include "framework/haptic_pattern.h"

#include <map>
#include <string>

namespace Vornel {

class VibroPanelComponent;
class VibroSetupButtonComponent;

class HapticSetupSystem final : public GameSystem {
public:
    static engine::Ref<HapticSetupSystem> instance;

    engine::Ref<engine::GameObject> ButtonPrefab;  // template with a VibroSetupButtonComponent
    std::map<std::string, engine::Ref<VibroSetupButtonComponent>> dictNameButton;
    engine::Ref<VibroPanelComponent> screen;

    void OnInit() override;
    void OnDestroy() override;
    // The cool-downs run on every frame, whatever the game state.
    void Update() override;
    void Haptic(const std::string& Name, HapticPattern type, float cd);

private:
    VibroSetupButtonComponent* AddRow(const std::string& Name, HapticPattern type, float cd);
};

}  // namespace Vornel
