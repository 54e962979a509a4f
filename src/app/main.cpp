/*
 * Turns the process arguments into one of three outcomes: the level-calculate sub-command, the
 * help text, or a game run. The sub-command is tested first, so its arguments never reach
 * ParseCommandLine.
 */
#include "app/command_line.h"
#include "app/game_app.h"
#include "app/level_calculate.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Skips argv[0], so args[0] is the first real argument.
    std::vector<std::string> args(argv + 1, argv + argc);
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
