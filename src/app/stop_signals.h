#pragma once
// SIGTERM and SIGINT end a run as quitting does: the frame loop sees the request after the frame
// in progress and the run then writes its dump, saves and flushes the store before exiting 0. A
// second signal, while that is under way, ends the process at once.
namespace app {

// Installs the handlers; before SDL starts, which then leaves them alone.
void CatchStopSignals();
// A stop signal came since CatchStopSignals().
bool StopRequested();

}  // namespace app
