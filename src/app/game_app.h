#pragma once
#include "app/command_line.h"

namespace app {

enum ExitCode { kExitOk = 0, kExitLoadError = 1, kExitBadArguments = 2, kExitUntilNotMet = 3 };

// Runs the game as the options ask and returns the process exit status.
int RunGame(const Options& options);

}  // namespace app
