#include "app/autoplay/pointer_hand.h"

#include "engine/input/input.h"

namespace app {

void PointerHand::Steer(engine::Input& input, engine::Vector2 direction) {
    if (!down_) {
        down_ = true;
        at_ = anchor_;
        input.PressPointer(anchor_);
        return;
    }
    // No drag before the press has landed: a press queued behind a release waits a frame, and a
    // move queued meanwhile would land with it, so the joystick would take the dragged-to point as
    // its centre and bend every later drag (after a stage change the hero walked away from its
    // goal for minutes).
    if (!input.GetPointer()) return;
    const float length = engine::Magnitude(direction);
    if (length <= 0) return;
    at_ = anchor_ + direction * (kDragLength / length);
    input.MovePointer(at_);
}

void PointerHand::Release(engine::Input& input) {
    if (!down_) return;
    down_ = false;
    input.ReleasePointer(at_);
}

void PointerHand::Tap(engine::Input& input, engine::Vector2 point) {
    // A held drag is lifted first, since both gestures share one pointer.
    Release(input);
    input.PressPointer(point);
    input.ReleasePointer(point);
}

}  // namespace app
