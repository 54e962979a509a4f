#include "world/tutorial_arrow_2d_component.h"

#include "engine/core/register.h"
#include "engine/ui/rect_transform.h"

namespace Vornel {

void TutorialArrow2DComponent::Start() {
    if (engine::Transform* first = transform().GetChild(0)) uiArrow = &first->gameObject();
    transform().SetAsLastSibling();  // drawn over the rest of the interface
}

void TutorialArrow2DComponent::Update() {
    const engine::Transform* goal = target.Get();
    // A target hidden with its panel (an upgrade screen is open) would leave the arrow pointing
    // at nothing.
    const bool shown = goal && goal->gameObject().activeInHierarchy();
    if (engine::GameObject* arrow = uiArrow.Get()) arrow->SetActive(shown);
    if (!shown) return;
    const auto* to = goal->gameObject().GetComponent<engine::ui::RectTransform>();
    auto* self = GetComponent<engine::ui::RectTransform>();
    if (to && self) self->SetScreenPosition(to->ScreenRect().center());
}

SG_TYPE(TutorialArrow2DComponent, engine::Component) {
    SG_FIELD(target, engine::kFieldTransient);
    SG_FIELD(uiArrow, engine::kFieldTransient);
}

}  // namespace Vornel
