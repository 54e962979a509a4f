/*
 * Turns the argument list into Options in a single pass from left to right, and holds the help
 * text. Each argument must match an option's name exactly; an option with a value pulls the next
 * argument, checks it and stores it. The first failure ends the parse with its reason in `error`,
 * leaving the options read so far in place, so the result counts only when true comes back. The
 * one rule that spans two options is checked after the pass.
 */
#include "app/command_line.h"

#include "app/until_condition.h"

#include "engine/compat/charconv.h"
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace app {

namespace {
// The number must fill the whole string: "12x" stops before the end and is refused. `out` may
// already hold the 12 by then, so a caller must not use it after false.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto r = engine::compat::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// Longer than any run is asked for, and short enough that seconds × fps counts as frames exactly.
constexpr double kMaxSeconds = 1e7;
// Even the largest size, 16384 x 16384 = 268435456 pixels, still fits a 32-bit int.
constexpr int kMaxScreenSide = 16384;

// A path option: empty is refused (it would mean the working directory or the default).
bool PathValue(const std::string& option, const std::string& v, std::string& error) {
    // The comma sets the message and then yields false as the result; the refusals below are
    // written the same way.
    if (v.empty()) return error = option + " takes a non-empty path", false;
    return true;
}

bool ExistingFile(const std::string& option, const std::string& v, std::string& error) {
    if (!PathValue(option, v, error)) return false;
    // With an error code these queries report failure instead of throwing, so a path that cannot
    // be examined ends as a refusal with a message.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(v, ec))
        return error = option + ": " + v + (std::filesystem::exists(v, ec) ? " is not a file" : " does not exist"), false;
    return true;
}

// Splits at the first x: "1080x1920" gives 1080 and 1920, while "1080x" fails on its empty half
// and "1x2x3" on "2x3". The width is written before the height is read, so a failure can leave
// only one of them changed.
bool ParseSize(const std::string& s, int& width, int& height) {
    size_t x = s.find('x');
    return x != std::string::npos && ParseNumber(s.substr(0, x), width) && ParseNumber(s.substr(x + 1), height) &&
           width > 0 && height > 0 && width <= kMaxScreenSide && height <= kMaxScreenSide;
}
}  // namespace

// `args` must start after the program's name, since the first element is matched as an option too.
// An option given twice keeps its last value. --help only sets a flag, so a bad argument after it
// still fails the parse.
bool ParseCommandLine(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moving `i` here is what makes the loop skip the value. `a` stays bound to the option's
        // own element, so messages still name the option. The next argument is taken whatever it
        // looks like: the -1 in "--frames -1" gets to that option's own range check.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fixed-step") {
            o.fixedStep = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v)) return false;
            // Zero is accepted and stored, which differs from leaving the optional empty.
            if (!ParseNumber(v, n) || n < 0) return error = "--frames takes a whole number of frames", false;
            o.frames = n;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            double s = 0;
            // NaN compares false with both bounds and would pass them, hence the separate test for
            // a finite number.
            if (!ParseNumber(v, s) || !std::isfinite(s) || s < 0 || s > kMaxSeconds)
                return error = "--seconds takes a number of seconds from 0 to 1e7", false;
            o.seconds = s;
        } else if (a == "--fps") {
            if (!value(v)) return false;
            // Zero must not get through: a headless run's step is 1.0 / fps, so 1000 gives 0.001
            // seconds and 0 would give no finite step.
            if (!ParseNumber(v, o.fps) || o.fps <= 0 || o.fps > 1000) return error = "--fps takes 1 to 1000", false;
            // Tells an explicit 60 from the default 60, which the value alone cannot.
            o.fpsGiven = true;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!ParseNumber(v, o.seed)) return error = "--seed takes a whole number", false;
            o.seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || !PathValue(a, o.dataDir, error)) return false;
            std::error_code ec;
            // A directory that does not exist yet is accepted; only an existing path of another
            // kind is refused.
            if (std::filesystem::exists(o.dataDir, ec) && !std::filesystem::is_directory(o.dataDir, ec))
                return error = "--data-dir: " + o.dataDir + " is not a directory", false;
        } else if (a == "--scene") {
            if (!value(o.scene) || !PathValue(a, o.scene, error)) return false;
        } else if (a == "--input") {
            // The script has to exist already, unlike the files named for output, whose paths need
            // only be non-empty.
            if (!value(o.inputFile) || !ExistingFile(a, o.inputFile, error)) return false;
        } else if (a == "--record") {
            if (!value(o.recordFile) || !PathValue(a, o.recordFile, error)) return false;
        } else if (a == "--until") {
            if (!value(o.until)) return false;
            // Parsed only to report a bad condition at once: `c` is dropped and the options keep
            // the text.
            UntilCondition c;
            if (!ParseUntil(o.until, c, error)) return false;
        } else if (a == "--dump") {
            if (!value(o.dumpFile) || !PathValue(a, o.dumpFile, error)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile) || !PathValue(a, o.screenshotFile, error)) return false;
        } else if (a == "--screen") {
            if (!value(v)) return false;
            // Parsed straight over the default size, which is therefore no longer intact after a
            // failure.
            if (!ParseSize(v, o.screenWidth, o.screenHeight))
                return error = "--screen takes WIDTHxHEIGHT up to 16384 a side, e.g. 1080x1920", false;
            o.screenGiven = true;
        } else if (a == "--window") {
            if (!value(v)) return false;
            // No "given" flag is needed: ParseSize refuses 0, so a width of 0 still means that no
            // window size was asked for.
            if (!ParseSize(v, o.windowWidth, o.windowHeight))
                return error = "--window takes WIDTHxHEIGHT, e.g. 540x960", false;
        } else if (a == "--frame-times") {
            if (!value(o.frameTimesFile) || !PathValue(a, o.frameTimesFile, error)) return false;
        } else if (a == "--trace") {
            if (!value(o.traceFile) || !PathValue(a, o.traceFile, error)) return false;
        } else if (a == "--trace-objects") {
            if (!value(v)) return false;
            // Negative numbers are refused because -1 is the default, for no frame asked; frame 0
            // is valid.
            if (!ParseNumber(v, o.traceObjectsFrame) || o.traceObjectsFrame < 0)
                return error = "--trace-objects takes a frame number", false;
        } else if (a == "--start-time") {
            if (!value(o.startTimeFile) || !PathValue(a, o.startTimeFile, error)) return false;
        } else {
            error = "unknown argument " + a + " (see --help)";
            return false;
        }
    }
    // Tested after the loop, so the order of the two does not matter. It asks whether each was
    // given, not its value: "--frames 0 --seconds 0" is refused as well.
    if (o.frames && o.seconds) return error = "give --frames or --seconds, not both", false;
    return true;
}

std::string HelpText() {
    // A raw string: line breaks and indentation print exactly as typed, and a closing parenthesis
    // directly followed by a double quote would end it. The defaults quoted in it (60 fps, seed 1,
    // 1080x1920) are typed by hand and have to be changed together with those in Options.
    return R"(soulgate - a moonlit graveyard action game

usage: soulgate [--headless | --fixed-step] [--frames N | --seconds S] [--fps N] [--seed N] [--data-dir DIR]
                [--scene PATH] [--input FILE] [--record FILE] [--autoplay] [--until COND] [--dump FILE]
                [--screenshot FILE] [--screen WxH] [--window WxH] [--frame-times FILE]
                [--start-time FILE] [--trace FILE [--trace-objects N]] [--quiet]

  --headless        run without a window, at a fixed step of 1/fps
  --fixed-step      keep the window but advance 1/fps of game time a frame, whatever the clock says:
                    the same frames every run, for measuring what they cost
  --frames N        stop after N frames
  --seconds S       stop after S seconds of real (headless, fixed step: simulated) time
  --fps N           frames per second of a headless or fixed-step run (default 60)
  --seed N          seed of the game's random numbers (default 1)
  --data-dir DIR    where the save lives (default $XDG_DATA_HOME/soulgate)
  --scene PATH      scene file to run instead of build index 0
  --input FILE      play a script of pointer and key events, one per line, at seconds since start:
                      1.50 down 540 1500 | 1.60 move 540 1300 | 4.00 up | 5.00 tap 900 200 | 6.00 key O
                    also: up X Y | cancel | keydown K | keyup K; text after # is a comment.
                    Points are pixels of the --screen size with the origin at the BOTTOM-LEFT:
                    x grows to the right, y grows UPWARDS (1080x1920: 540 1500 is high on the
                    screen, 540 300 low). A recording (--record) replays with --input FILE
                    --headless: frame for frame, from its own save, seed, screen and fps.
  --record FILE     write the run's input to FILE at exit, as a recording --input replays. Header:
                      soulgate-replay 1              the format
                      version V                      the build that recorded it; another build
                                                     refuses to replay it
                      seed N / screen WxH / fps N    the run's settings
                      save int|real|text KEY VALUE   the store as the run began (keys %-escaped,
                                                     texts Base64); the replay writes it into
                                                     --data-dir, which must hold no save yet
                    then "frame STEP [COUNT]" lines (COUNT frames of STEP real seconds), each
                    followed by the events applied in it, and "end REASON" (the run's exit reason)
  --autoplay        let the bot play through the pointer
  --until COND      stop when COND holds; NAME OP NUMBER with OP one of >= > <= < ==, or dead:
                    kills bosses souls stage level location money frames time, e.g. kills>=10
  --dump FILE       write the player record, game and run summary as JSON at exit (-: stdout)
  --screenshot FILE write the last presented frame as PNG at exit
  --screen WxH      logical screen size in pixels (default 1080x1920)
  --window WxH      window size in pixels (default: the screen scaled to 960 high)
  --frame-times FILE write what each frame cost, in microseconds of wall time, one a line
  --start-time FILE write when the first frame was done, in seconds since 1970 (for start-up
                    benchmarks: the process's own exit is no part of its start)
  --trace FILE      write one line of the simulation's state a frame: frame, game time, the
                    generator's draws, the live world objects (not the interface) and a digest of
                    their poses (bits), the
                    hero's position; tools/trace-compare finds where two runs' traces part
  --trace-objects N also list every live world object's position in frame N
  --quiet           no progress lines

exit status: 0 ran as asked, 1 load or start-up error, 2 bad arguments, 3 --until not met
)";
}


}  // namespace app
