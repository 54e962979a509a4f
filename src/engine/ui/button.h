#pragma once
// A button: a press and a release over the same button clicks it, if it is interactable then.
// A button that is not interactable still takes the pointer (nothing below it is pressed) but
// never clicks.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class Button : public Component {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // tinted while pressed or disabled; none = the graphic on this object
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    Event<> onClick;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // Fires onClick when interactable; what a completed press does.
    void Click();

    // Interface internals: the pointer router marks the press, the layout applies the tint.
    void SetPressed(bool pressed) { pressed_ = pressed; }
    bool pressed() const { return pressed_; }
    void RefreshTint();

    void OnDisable() override;

private:
    bool pressed_ = false;
};

}  // namespace engine::ui
