#include "app/stop_signals.h"

#include <csignal>

namespace app {

namespace {
volatile std::sig_atomic_t stop = 0;

void OnStop(int) { stop = 1; }
}  // namespace

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStop;
    sigemptyset(&action.sa_mask);
    // One-shot: the next signal finds the default action again.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool StopRequested() { return stop != 0; }

}  // namespace app
