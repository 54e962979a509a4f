#pragma once
// The bot's one finger on the primary pointer: a held joystick drag or a tap, queued into the
// engine's input as a player's touches would arrive. Positions are logical screen pixels, origin
// bottom-left.
#include "engine/math/math.h"

namespace engine {
class Input;
}

namespace app {

class PointerHand {
public:
    explicit PointerHand(engine::Vector2 anchor) : anchor_(anchor) {}

    // Drags the joystick towards `direction` (screen space; any length above zero). The finger goes
    // down at the anchor first and moves only once the engine holds the press, so the joystick
    // takes the anchor as its centre.
    void Steer(engine::Input& input, engine::Vector2 direction);
    // Lifts the finger if it is down.
    void Release(engine::Input& input);
    // A press and a release at `point`; the input module spreads them over two frames.
    void Tap(engine::Input& input, engine::Vector2 point);
    bool down() const { return down_; }

private:
    static constexpr float kDragLength = 180;  // well past the joystick's dead zone
    engine::Vector2 anchor_;
    engine::Vector2 at_{0, 0};
    bool down_ = false;
};

}  // namespace app
