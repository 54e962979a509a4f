#pragma once
// Marks an element that labels following the world keep off (a hint over a cage): while it is
// active its screen rectangle is reserved (see label_stack.h).
#include "engine/core/component.h"
#include "engine/ui/ui_geometry.h"

#include <vector>

namespace engine {
class Engine;
}

namespace engine::ui {

class KeepClear final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

// The screen rectangles of the engine's active KeepClear elements.
std::vector<UiRect> KeepClearRects(Engine& engine);

}  // namespace engine::ui
