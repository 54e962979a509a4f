/*
 * Drives the frames in a blocking loop on the caller's thread.
 */
#include "engine/platform/main_loop.h"

namespace engine {

int RunMainLoop(MainLoop loop) {
    while (loop.frame()) {
    }
    return loop.finish();
}

int ExitCode(int code) { return code; }

}  // namespace engine
