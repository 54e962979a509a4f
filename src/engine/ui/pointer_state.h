#pragma once
// The primary pointer (first finger or left mouse button) as the interface sees it for one frame.
#include "engine/math/math.h"

namespace engine::ui {

struct PointerState {
    Vector2 position{0, 0};  // screen pixels, origin bottom-left
    bool pressed = false;    // went down this frame
    bool released = false;   // went up this frame (both on a tap inside one frame)
    bool held = false;       // down at the end of the frame
};

}  // namespace engine::ui
