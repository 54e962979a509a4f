/*
 * Turns pointer drags into a clamped vertical offset of the list's own rect. Start caches the
 * rect, spacing and window height; a press in Update works out the scroll range, the frames that
 * follow move the list, and the release ends the drag.
 */
#include "meta/content_scroller_component.h"

#include "engine/core/game_object.h"
#include "engine/core/register.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace Vornel {

void ContentScrollerComponent::Start() {
    _rect = GetComponent<engine::ui::RectTransform>();
    if (auto* layout = GetComponent<engine::ui::VerticalLayoutGroup>()) _spacing = layout->spacing;
    if (auto* r = _rect.Get()) _windowHeight = r->Size().y;
}

void ContentScrollerComponent::Update() {
    engine::ui::RectTransform* rect = _rect.Get();
    if (!rect) return;
    const engine::Input& input = engine::GetInput();
    float pointerY = input.pointerPosition().y;
    if (input.GetPointerDown()) {
        _touchedY = pointerY;
        _touched = true;
        size_t children = transform().childCount();
        if (_childHeight == 0 && children > 0)
            if (auto* first = transform().GetChild(0)->gameObject().GetComponent<engine::ui::RectTransform>())
                _childHeight = first->Size().y;
        // Eight children 100 high with spacing 10 in a window of 600 give 110 * 8 - 600 = 280; a
        // list shorter than the window gives 0, which pins it to the top.
        _maxHeight = std::max(0.0f, (_childHeight + _spacing) * static_cast<float>(children) - _windowHeight);
    } else if (input.GetPointerUp()) {
        _touched = false;
    } else if (_touched) {
        float y = rect->anchoredPosition.y - (_touchedY - pointerY) * 2;
        rect->anchoredPosition = {0, std::clamp(y, 0.0f, _maxHeight)};
        // Measuring from the previous frame means movement past either end is dropped, so a
        // reversed drag responds at once.
        _touchedY = pointerY;
    }
}

void ContentScrollerComponent::Back() {
    if (auto* r = GetComponent<engine::ui::RectTransform>()) r->anchoredPosition = {0, 0};
    _touched = false;
}

SG_TYPE(ContentScrollerComponent, engine::Component) {
    SG_FIELD(_windowHeight, engine::kFieldTransient);
    SG_FIELD(_maxHeight, engine::kFieldTransient);
    SG_FIELD(_spacing, engine::kFieldTransient);
    SG_FIELD(_childHeight);
    SG_FIELD(_touched, engine::kFieldTransient);
    SG_FIELD(_rect, engine::kFieldTransient);
    SG_FIELD(_touchedY, engine::kFieldTransient);
}

}  // namespace Vornel
