#pragma once
// The primary pointer's effect on the interface: presses, clicks and scroll drags. A click is a
// press and a release over the same interactable button; a drag that starts on a scroll view
// scrolls it and cancels the press.
#include "engine/core/object.h"
#include "engine/ui/pointer_state.h"

#include <functional>

namespace engine::ui {

class Button;
class Graphic;
class ScrollRect;

class PointerRouter {
public:
    using HitTest = std::function<Graphic*(Vector2 screenPoint)>;

    // One frame of the pointer; true when a click handler ran (the tree may have changed).
    // `dragThreshold` is in screen pixels.
    bool Process(const PointerState& state, const HitTest& hit, float dragThreshold);
    void Reset();
    bool down() const { return down_; }

private:
    void Press(Vector2 at, const HitTest& hit);
    void Move(Vector2 at, const HitTest& hit, float dragThreshold);
    bool Release(Vector2 at, const HitTest& hit);

    bool down_ = false;
    bool dragging_ = false;
    Vector2 pressAt_{0, 0};
    Vector2 last_{0, 0};
    Ref<Button> button_;
    Ref<ScrollRect> scroll_;
};

}  // namespace engine::ui
