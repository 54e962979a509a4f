#pragma once
// One row of the haptics tuning panel: a haptic name with its pattern and cool-down, which a tester
// can change while the game runs (for this run only).
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/haptic_pattern.h"

#include <string>

namespace Vornel {

class VibroSetupButtonComponent final : public engine::Component {
public:
    std::string vibroName;
    HapticPattern type = HapticPattern::Selection;
    float timer = 0;  // seconds left of the cool-down
    engine::Ref<engine::ui::Text> vibroNameText;
    engine::Ref<engine::ui::Text> CDText;
    engine::Ref<engine::ui::Button> changeType;
    engine::Ref<engine::ui::Button> CDPlus;
    engine::Ref<engine::ui::Button> CDMinus;
    float CD = 0;  // cool-down in seconds

    void Prestart(float cd);
    // Plays the pattern unless the cool-down is still running.
    void Vibro();
    void ChangeType();
    void PlusCD();
    void MinusCD();
    void RefreshTexts();
};

// Plays a pattern on the platform's haptics, whatever the switches say.
void PlayHapticPattern(const std::string& label, HapticPattern type);

}  // namespace Vornel
