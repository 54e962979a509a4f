/*
 * Shows and hides the haptics tuning panel: Start hooks each toggle button to Hide and puts the
 * panel out of sight, and Hide, despite its name, flips between the two states.
 */
#include "settings/vibro_panel_component.h"

#include "engine/core/game_object.h"
#include "engine/core/register.h"

namespace Vornel {

void VibroPanelComponent::Start() {
    for (const auto& button : toggleButtons)
        if (button)
            button->onClick.Add([self = engine::Ref<VibroPanelComponent>(this)] {
                if (self) self->Hide();
            });
    gameObject().SetActive(false);
}

void VibroPanelComponent::Hide() {
    show = !show;
    gameObject().SetActive(show);
}

SG_TYPE(VibroPanelComponent, engine::Component) {
    SG_FIELD(show);
    SG_FIELD(toggleButtons);
}

}  // namespace Vornel
