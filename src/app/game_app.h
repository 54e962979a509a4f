#pragma once
#include "app/command_line.h"

#include <string>

namespace app {

enum ExitCode { kExitOk = 0, kExitLoadError = 1, kExitBadArguments = 2, kExitUntilNotMet = 3 };

// Runs the game as the options ask and returns the process exit status, or
// engine::kLoopContinues when the platform's main loop goes on after returning (the browser).
int RunGame(const Options& options);

// The --dump document of the run in progress, or of the last one once it ended (empty before).
std::string CurrentDump();

}  // namespace app
