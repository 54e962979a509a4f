#include "engine/platform/main_loop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

namespace engine {

namespace {
// A headless run's share of each animation frame: the page stays responsive at 60 Hz.
constexpr double kHeadlessBudgetMs = 12.0;

void Tell(int code) {
    // The page (web/loader.js) shows the end of the run and answers status() from it.
    EM_ASM({ if (Module.onRunEnded) Module.onRunEnded($0); }, code);
}

void Step(void* arg) {
    auto* loop = static_cast<MainLoop*>(arg);
    bool going = true;
    if (loop->headless) {
        const double start = emscripten_get_now();
        do going = loop->frame();
        while (going && emscripten_get_now() - start < kHeadlessBudgetMs);
    } else {
        going = loop->frame();
    }
    if (going) return;
    emscripten_cancel_main_loop();
    std::unique_ptr<MainLoop> owned(loop);
    Tell(owned->finish());
}
}  // namespace

int RunMainLoop(MainLoop loop) {
    // fps 0: paced by requestAnimationFrame. Not simulating an infinite loop: this returns, and the
    // caller's stack unwinds normally, so whatever the loop needs lives inside it.
    emscripten_set_main_loop_arg(Step, new MainLoop(std::move(loop)), 0, false);
    return kLoopContinues;
}

int ExitCode(int code) {
    if (code != kLoopContinues) Tell(code);
    return 0;
}

}  // namespace engine
