#pragma once
// The testers' haptics tuning panel: one row per haptic name (HapticSetupSystem adds them). Hidden
// at start; `Hide` toggles it, and each of `toggleButtons` calls it.
#include "engine/core/component.h"
#include "engine/ui/button.h"

#include <vector>

namespace Vornel {

class VibroPanelComponent final : public engine::Component {
public:
    bool show = false;
    std::vector<engine::Ref<engine::ui::Button>> toggleButtons;

    void Start() override;
    void Hide();
};

}  // namespace Vornel
