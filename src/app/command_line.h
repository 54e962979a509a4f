#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool fixedStep = false;  // a window run advances 1/fps of game time a frame
    std::optional<long long> frames;
    std::optional<double> seconds;
    int fps = 60;
    unsigned long long seed = 1;
    bool seedGiven = false;
    bool fpsGiven = false;
    std::string dataDir;  // empty: $XDG_DATA_HOME/soulgate
    std::string scene;    // empty: build index 0
    std::string inputFile;
    std::string recordFile;
    bool autoplay = false;
    std::string until;
    std::string dumpFile;
    std::string screenshotFile;
    int screenWidth = 1080;
    int screenHeight = 1920;
    bool screenGiven = false;
    int windowWidth = 0;   // 0: the screen scaled to fit 960 points
    int windowHeight = 0;
    std::string frameTimesFile;
    std::string startTimeFile;
    std::string traceFile;
    long long traceObjectsFrame = -1;  // the frame whose every object's pose the trace lists
    bool quiet = false;
    bool help = false;
};

// False with a one-line reason on bad arguments.
bool ParseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error);
std::string HelpText();

}  // namespace app
