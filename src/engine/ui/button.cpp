/*
 * Turns a click into onClick and chooses the graphic's tint from interactable and pressed_;
 * OnDisable clears the press and tints again, so a button disabled while held does not come back
 * looking pressed.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/core/register.h"

namespace engine::ui {

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::RefreshTint() {
    Graphic* g = targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>();
    if (!g) return;
    g->tint = !interactable ? disabledColor : pressed_ ? pressedColor : Color::White();
    g->pressed = interactable && pressed_;
}

void Button::OnDisable() {
    pressed_ = false;
    RefreshTint();
}

SG_TYPE(Button, Component) {
    SG_FIELD(interactable);
    SG_FIELD(targetGraphic);
    SG_FIELD(pressedColor);
    SG_FIELD(disabledColor);
}

}  // namespace engine::ui
