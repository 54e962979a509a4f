#pragma once
// The cheat panel's widgets. Its first child stays visible when the panel is collapsed; the buttons
// are the ones Cheats wires to its operations.
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Vornel {

class CheatsPanelComponent final : public engine::Component {
public:
    engine::Ref<engine::ui::Text> GameFastSpeedText;
    engine::Ref<engine::ui::Text> NoAdsButtonText;
    engine::Ref<engine::ui::Button> CheatsSwitcherButton;
    engine::Ref<engine::ui::Button> RestartButton, ResetGameButton, MoneyButton, ExpButton, GameSpeedButton,
        NoAdsButton, SaveButton, SaveReplayButton;
};

}  // namespace Vornel
