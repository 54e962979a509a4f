/*
 * Turns the process arguments into an exit status. A leading "level-calculate" passes the rest to
 * that sub-command; anything else is parsed as options, which either end in an error or the help
 * text or start the game.
 */
#include "app/command_line.h"
#include "app/game_app.h"
#include "app/level_calculate.h"
#include "engine/platform/main_loop.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {
int Main(const std::vector<std::string>& args) {
    // The level author's command: soulgate level-calculate [--check] SCENE...
    if (!args.empty() && args[0] == "level-calculate")
        return app::RunLevelCalculate(std::vector<std::string>(args.begin() + 1, args.end()));
    app::Options options;
    std::string error;
    if (!app::ParseCommandLine(args, options, error)) {
        std::fprintf(stderr, "soulgate: %s\n", error.c_str());
        return app::kExitBadArguments;
    }
    if (options.help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return app::kExitOk;
    }
    return app::RunGame(options);
}
}  // namespace

// argv[0] is dropped, so args[0] is the first real argument.
int main(int argc, char** argv) { return engine::ExitCode(Main(std::vector<std::string>(argv + 1, argv + argc))); }
