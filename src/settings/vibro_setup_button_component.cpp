/*
 * Runs one row of the haptics panel. Prestart stores the cool-down and connects the three buttons,
 * whose handlers change CD or type and then redraw the texts. Vibro obeys the cool-down and
 * ChangeType does not; both play through PlayHapticPattern.
 */
#include "settings/vibro_setup_button_component.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/haptics/haptics_service.h"
#include "feedback/number_text.h"
#include "framework/enum_name.h"

#include <algorithm>

namespace Vornel {

namespace {
// What a phone's patterns feel like, as the strength and length of one pulse.
engine::HapticPulse PulseOf(HapticPattern type) {
    switch (type) {
    case HapticPattern::Selection: return {0.25f, 10};
    case HapticPattern::Success: return {0.5f, 40};
    case HapticPattern::Warning: return {0.6f, 60};
    case HapticPattern::Failure: return {0.8f, 90};
    case HapticPattern::LightImpact: return {0.3f, 20};
    case HapticPattern::MediumImpact: return {0.55f, 30};
    case HapticPattern::HeavyImpact: return {0.9f, 50};
    case HapticPattern::RigidImpact: return {1.0f, 15};
    case HapticPattern::SoftImpact: return {0.4f, 45};
    // None leaves the switch and gets the zero pulse below.
    case HapticPattern::None: break;
    }
    return {0, 0};
}

// The handler keeps a Ref instead of a bare pointer, so a click that finds the owner gone does
// nothing.
template <class Fn>
void Wire(const engine::Ref<engine::ui::Button>& button, VibroSetupButtonComponent* owner, Fn fn) {
    if (!button) return;
    button->onClick.Add([self = engine::Ref<VibroSetupButtonComponent>(owner), fn] {
        if (VibroSetupButtonComponent* s = self.Get()) (s->*fn)();
    });
}
}  // namespace

void PlayHapticPattern(const std::string& label, HapticPattern type) {
    engine::HapticsService::Of(engine::Engine::Get()).Play(label, PulseOf(type));
}

// Call once per row: each call adds the handlers again, and after a second one a click on plus
// would add 0.02 instead of 0.01.
void VibroSetupButtonComponent::Prestart(float cd) {
    CD = cd;
    Wire(CDPlus, this, &VibroSetupButtonComponent::PlusCD);
    Wire(CDMinus, this, &VibroSetupButtonComponent::MinusCD);
    Wire(changeType, this, &VibroSetupButtonComponent::ChangeType);
    RefreshTexts();
}

void VibroSetupButtonComponent::Vibro() {
    if (timer > 0) return;
    // A changed CD counts from the next play; a wait already running keeps its length.
    timer = CD;
    PlayHapticPattern(vibroName, type);
}

void VibroSetupButtonComponent::ChangeType() {
    const int next = static_cast<int>(type) + 1;
    // Relies on None being the highest value: one step past it wraps to Selection. None itself is
    // one of the stops.
    type = next > static_cast<int>(HapticPattern::None) ? HapticPattern::Selection : static_cast<HapticPattern>(next);
    PlayHapticPattern(vibroName, type);
    RefreshTexts();
}

void VibroSetupButtonComponent::PlusCD() {
    CD += 0.01f;
    RefreshTexts();
}

void VibroSetupButtonComponent::MinusCD() {
    // Stops at 0, where Vibro no longer starts a wait.
    CD = std::max(0.0f, CD - 0.01f);
    RefreshTexts();
}

void VibroSetupButtonComponent::RefreshTexts() {
    if (vibroNameText) vibroNameText->text = vibroName + "\n" + EnumName(type);
    if (CDText) CDText->text = NumberText::F2(CD);
}

SG_TYPE(VibroSetupButtonComponent, engine::Component) {
    SG_FIELD(vibroName);
    // "type" names the component itself in scene files; the pattern is set at run time only.
    SG_FIELD(type, engine::kFieldTransient);
    SG_FIELD(timer);
    SG_FIELD(vibroNameText);
    SG_FIELD(CDText);
    SG_FIELD(changeType);
    SG_FIELD(CDPlus);
    SG_FIELD(CDMinus);
    SG_FIELD(CD);
}

}  // namespace Vornel
