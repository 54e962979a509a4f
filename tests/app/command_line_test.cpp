/*
 * Checks the command line from two sides: the parser is called in process on argument lists, and
 * the game is started as a program whose exit code and captured output are compared. A finished
 * run or the help text exits with 0, a scene that cannot be loaded with 1, refused arguments with
 * 2. Failures are matched by pieces of their message, so rewording an error means changing the
 * expectations here as well.
 */
#include "app/command_line.h"
#include "engine/storage/storage_support.h"
#include "run_support.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using testing_support::Fixture;
using testing_support::RunGame;

namespace {

TEST(HeadlessRun, RunsAFixtureSceneForTheAskedFrames) {
    const testing_support::TempDir dir;
    const std::string dump = (dir / "frames_dump.json").string();
    auto r = RunGame("--headless --quiet --frames 600 --fps 60 --dump " + dump + " --scene " +
                     Fixture("scenes/headless_world.scene.json"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dump);
    // With exceptions turned off, a missing or broken dump becomes a discarded value, and the
    // assertion below can print the run's output instead of the parse throwing.
    const auto j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << r.output;
    EXPECT_EQ(j["run"]["frames"], 600);
    // 600 frames at 60 a second make 10 game seconds; the tolerance is there because 1/60 has no
    // exact binary form.
    EXPECT_NEAR(j["run"]["seconds"].get<double>(), 10.0, 1e-6);
    EXPECT_EQ(j["run"]["exitReason"], "frames");
}

TEST(HeadlessRun, BadSceneExitsOneWithOneLineReason) {
    auto r = RunGame("--headless --frames 10 --scene " + Fixture("scenes/bad_engine_field.scene.json"));
    EXPECT_EQ(r.exitCode, 1);
    // The unknown field is reported letter for letter, so the spelling here has to match the
    // fixture's.
    EXPECT_NE(r.output.find("bad_engine_field.scene.json: object 'Root/Child', component 'Transform', field 'localPositon'"),
              std::string::npos)
        << r.output;
    r = RunGame("--headless --frames 10 --scene /nonexistent/x.scene.json");
    EXPECT_EQ(r.exitCode, 1);
    // Counts the newlines of the whole output, so any extra line printed before the scene fails
    // breaks this too.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

// `ok` judges the list as a whole: `--frames 10` and `--seconds 1` are each well formed, but the
// pair is refused.
struct ArgCase {
    std::vector<std::string> args;
    bool ok;
};

TEST(CommandLine, AcceptsTheDocumentedOptionsAndRejectsTheRest) {
    const ArgCase cases[] = {
        {{"--headless", "--frames", "600", "--fps", "30", "--seed", "5"}, true},
        {{"--seconds", "2.5", "--screen", "540x960", "--quiet"}, true},
        {{"--data-dir", "/tmp/x", "--dump", "d.json", "--until", "kills>=3", "--autoplay"}, true},
        {{"--frames"}, false},
        {{"--frames", "-3"}, false},
        {{"--frames", "10", "--seconds", "1"}, false},
        {{"--fps", "0"}, false},
        {{"--screen", "540"}, false},
        {{"--window", "1080x1920", "--frame-times", "t.txt"}, true},
        {{"--start-time", "s.txt", "--frames", "1"}, true},
        {{"--start-time", ""}, false},
        {{"--trace", "t.txt", "--trace-objects", "60"}, true},
        {{"--trace-objects", "-1"}, false},
        {{"--trace-objects", "x"}, false},
        {{"--fixed-step", "--fps", "30", "--seconds", "5"}, true},
        {{"--window", "0x960"}, false},
        {{"--window", "540x"}, false},
        {{"--bogus"}, false},
        {{"--until", "dead"}, true},
        {{"--until", "location==2"}, true},
        {{"--until", "gold>=3"}, false},
        {{"--until", "kills>="}, false},
        {{"--until", "kills"}, false},
        // Values that would never end a run, or fall back to a default the player did not ask for.
        {{"--seconds", "nan"}, false},
        {{"--seconds", "inf"}, false},
        {{"--seconds", "1e300"}, false},
        {{"--seconds", "-1"}, false},
        {{"--seconds", "2x"}, false},
        {{"--until", "kills>=nan"}, false},
        {{"--until", "money<inf"}, false},
        {{"--screen", "99999x10"}, false},
        {{"--data-dir", ""}, false},
        {{"--data-dir", SOULGATE_FIXTURES "/scenes/headless_world.scene.json"}, false},
        {{"--scene", ""}, false},
        {{"--input", ""}, false},
        {{"--input", SOULGATE_FIXTURES}, false},
        {{"--input", "/nonexistent/script.txt"}, false},
        {{"--input", SOULGATE_FIXTURES "/scenes/headless_world.scene.json"}, true},
        {{"--dump", ""}, false},
        {{"--screenshot", ""}, false},
    };
    for (const auto& c : cases) {
        // Fresh options for each list; otherwise the frames of one case could meet the seconds of
        // the next and be refused as a pair.
        app::Options o;
        std::string error;
        // The first argument labels a failure, so a case needs at least one.
        EXPECT_EQ(app::ParseCommandLine(c.args, o, error), c.ok) << c.args[0] << ": " << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
        }
    }
    app::Options o;
    std::string error;
    ASSERT_TRUE(app::ParseCommandLine({"--screen", "540x960", "--frames", "7"}, o, error));
    EXPECT_EQ(o.screenWidth, 540);
    EXPECT_EQ(o.screenHeight, 960);
    // Dereferenced without a check because the parse asserted above was given `--frames`.
    EXPECT_EQ(*o.frames, 7);
    ASSERT_TRUE(app::ParseCommandLine({"--window", "1080x1920"}, o, error));
    EXPECT_EQ(o.windowWidth, 1080);
    EXPECT_EQ(o.windowHeight, 1920);
}

TEST(HeadlessRun, BadArgumentsExitTwo) {
    // The same refusals seen from outside: the program has to turn a failed parse into exit code 2
    // and name the option at fault.
    auto r = RunGame("--frames nope");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--frames"), std::string::npos);
    r = RunGame("--headless --seconds nan");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--seconds"), std::string::npos) << r.output;
    EXPECT_EQ(RunGame("--help").exitCode, 0);
}

}  // namespace

namespace {

// Hostile scene files stop the start with one line naming the file and, where there is one, the
// object and field: never a crash, an abort or a hang.
TEST(HeadlessRun, HostileSceneFilesStopWithOneMessage) {
    // The process id keeps test processes that run side by side off each other's pipe. A leftover
    // of the same name is unlinked first, since mkfifo fails on a path that exists.
    const std::string fifo = ::testing::TempDir() + "soulgate-fifo-" + std::to_string(::getpid()) + ".scene.json";
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string corpus = std::string(SOULGATE_FIXTURES) + "/../fuzz/corpus/scene/";
    // Each message is a fragment searched for in the output. The pipe has no writer, so a plain
    // blocking open for reading would wait forever: it has to be turned down by its file type
    // first.
    const std::pair<std::string, const char*> cases[] = {
        {corpus + "number_overflow.json", "number_overflow.json: invalid JSON"},
        {corpus + "number_beyond_float.json", "object 'A', field 'transform.position': number out of range"},
        {corpus + "ref_object_empty.json", "field 'backGround': \"__object\" is written by copies only"},
        {corpus + "ref_array.json", "field 'backGround': expected {\"ref\": ...}"},
        {corpus + "deep_children.json", "nested deeper than 256 levels"},
        {corpus + "deep_arrays.json", "nested deeper than 256 levels"},
        {fifo, "not a regular file"},
    };
    for (const auto& [file, message] : cases) {
        // The frame limit ends a run whose scene was wrongly accepted, so that case fails on its
        // exit code instead of playing on.
        auto r = RunGame("--headless --frames 5 --scene " + file);
        EXPECT_EQ(r.exitCode, 1) << file << "\n" << r.output;
        EXPECT_NE(r.output.find(message), std::string::npos) << r.output;
    }
    ::unlink(fifo.c_str());
}

}  // namespace
