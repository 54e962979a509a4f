#pragma once
// Turns finger and mouse events into the one primary pointer. The first finger down owns the
// pointer until it lifts or is cancelled; other fingers are ignored meanwhile. The left mouse
// button owns it only while no finger does. The platform turns off SDL's synthetic touch<->mouse
// events, so each physical contact arrives here exactly once.
#include "engine/input/input.h"

#include <cstdint>

namespace engine {

class PointerTracker {
public:
    explicit PointerTracker(Input& input) : input_(input) {}

    void FingerDown(int64_t finger, Vector2 position);
    void FingerMoved(int64_t finger, Vector2 position);
    void FingerUp(int64_t finger, Vector2 position);
    void MouseDown(Vector2 position);
    void MouseMoved(Vector2 position);
    void MouseUp(Vector2 position);
    // Focus lost or a touch cancelled: whatever holds the pointer lets go, so nothing sticks.
    void Cancel();

private:
    enum class Owner { None, Finger, Mouse };
    Input& input_;
    Owner owner_ = Owner::None;
    int64_t finger_ = 0;
};

}  // namespace engine
