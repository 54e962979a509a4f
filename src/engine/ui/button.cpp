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
}

void Button::OnDisable() {
    pressed_ = false;
    RefreshTint();
}

SG_TYPE(Button, Component) {
    t.Field("interactable", &Button::interactable);
    t.Field("targetGraphic", &Button::targetGraphic);
    t.Field("pressedColor", &Button::pressedColor);
    t.Field("disabledColor", &Button::disabledColor);
}

}  // namespace engine::ui
