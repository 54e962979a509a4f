#pragma once
// Drains SDL's event queue once per frame (step 1): fingers and the mouse become the primary
// pointer, keys become key presses, and the app's lifecycle reaches the engine: focus gained and
// lost, quit, and the return from the background (vsync again, context check). Losing focus or
// going to the background pauses the engine and releases the pointer, so a held joystick never
// sticks; the release reaches the game on the first frame after the pause.
#include "engine/input/pointer_tracker.h"

namespace engine {

class Engine;
class Input;
class Window;

class EventPump {
public:
    EventPump(Window& window, Engine& engine, Input& input)
        : window_(window), engine_(engine), tracker_(input), input_(input) {}

    struct Result {
        bool quit = false;            // the window was closed or the app is terminating
        bool contextRebuilt = false;  // every GL object must be rebuilt
        bool contextFailed = false;   // no GL context any more: draw nothing, end the run
    };
    Result Pump();

private:
    Window& window_;
    Engine& engine_;
    PointerTracker tracker_;
    Input& input_;
};

}  // namespace engine
