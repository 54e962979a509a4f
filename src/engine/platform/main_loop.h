#pragma once
// Who drives the frames. Natively the game's own loop calls `frame` until it says stop, then
// `finish`, and returns finish's exit code. In the browser the page must get control back between
// frames, so the loop is handed to the browser's animation frames: RunMainLoop returns at once
// (kLoopContinues) and `finish` runs after the last frame; its code goes to the page.
#include <functional>

namespace engine {

struct MainLoop {
    std::function<bool()> frame;  // one frame; false when the run is over
    std::function<int()> finish;  // after the last frame; the process's exit code
    // Frames draw nothing: in the browser, run as many of them per animation frame as fit in
    // about 12 ms, so a headless run is not held to the display's rate.
    bool headless = false;
};

// RunMainLoop's answer when the loop goes on after it returned.
constexpr int kLoopContinues = -1;

int RunMainLoop(MainLoop loop);

// What main() returns: natively `code` itself. In the browser a code other than kLoopContinues
// (a start-up failure, --help) is told to the page, and main returns 0 with the page still alive.
int ExitCode(int code);

}  // namespace engine
