#pragma once
// Drags a panel's list up and down with the primary pointer, twice as far as the finger moves,
// between the top and the end of its children. Sits on the list object, beside its vertical layout.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class RectTransform;
}

namespace Vornel {

class ContentScrollerComponent final : public engine::Component {
public:
    float _windowHeight = 0;
    float _maxHeight = 0;
    float _spacing = 0;
    float _childHeight = 0;
    bool _touched = false;
    engine::Ref<engine::ui::RectTransform> _rect;
    float _touchedY = 0;

    void Start() override;
    void Update() override;
    void Back();
};

}  // namespace Vornel
