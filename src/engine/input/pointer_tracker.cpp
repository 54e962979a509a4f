/*
 * Lets one contact at a time drive the primary pointer of Input. A down event takes ownership only
 * when nobody has it, and the matching up or Cancel gives it back, so presses and releases are
 * queued in pairs. finger_ means something only while owner_ is Finger.
 */
#include "engine/input/pointer_tracker.h"

namespace engine {

void PointerTracker::FingerDown(int64_t finger, Vector2 position) {
    if (owner_ != Owner::None) return;
    owner_ = Owner::Finger;
    finger_ = finger;
    input_.PressPointer(position);
}

void PointerTracker::FingerMoved(int64_t finger, Vector2 position) {
    if (owner_ == Owner::Finger && finger == finger_) input_.MovePointer(position);
}

void PointerTracker::FingerUp(int64_t finger, Vector2 position) {
    // A finger that landed while the pointer was taken stays ignored, even after the owner lifts.
    if (owner_ != Owner::Finger || finger != finger_) return;
    owner_ = Owner::None;
    input_.ReleasePointer(position);
}

void PointerTracker::MouseDown(Vector2 position) {
    if (owner_ != Owner::None) return;
    owner_ = Owner::Mouse;
    input_.PressPointer(position);
}

void PointerTracker::MouseMoved(Vector2 position) {
    // A hovering mouse still moves the pointer; a finger's pointer is not the mouse's to move.
    if (owner_ != Owner::Finger) input_.MovePointer(position);
}

void PointerTracker::MouseUp(Vector2 position) {
    if (owner_ != Owner::Mouse) return;
    owner_ = Owner::None;
    input_.ReleasePointer(position);
}

void PointerTracker::Cancel() {
    if (owner_ == Owner::None) return;
    owner_ = Owner::None;
    input_.CancelPointer();
}

}  // namespace engine
