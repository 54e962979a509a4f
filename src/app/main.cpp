#include "app/command_line.h"
#include "app/game_app.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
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
