// Recordings through the real binary: a run recorded with --record (or by the cheat panel's SAVE
// REPLAY, tapped like a tester taps it) and replayed headless from a fresh data dir reaches the same
// dump at the same frame; a recording that cannot replay the same is refused with its reason.
#include "engine/storage/storage_support.h"
#include "run_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace {

using nlohmann::json;
using testing_support::RunGame;
using testing_support::RunResult;

std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

json Dump(const std::filesystem::path& p) { return json::parse(Read(p), nullptr, false); }

// Plays `recording` headless from a fresh data dir and returns its dump.
json Replay(const testing_support::TempDir& dir, const std::filesystem::path& recording, const std::string& name) {
    RunResult r = RunGame("--headless --quiet --input " + Quote(recording) + " --data-dir " + Quote(dir / (name + ".d")) +
                          " --dump " + Quote(dir / (name + ".json")));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return Dump(dir / (name + ".json"));
}

// A run that starts from a save the bot made, with a scripted drag and taps, recorded and replayed.
TEST(Replay, AHeadlessRunReplaysFromItsRecordedSaveToTheSameDump) {
    const testing_support::TempDir dir;
    const auto data = dir / "data";
    ASSERT_EQ(RunGame("--headless --quiet --autoplay --seconds 20 --data-dir " + Quote(data)).exitCode, 0);
    std::ofstream(dir / "input.txt") << "0.50 down 540 700\n0.60 move 700 900\n3.00 up\n3.50 tap 115 1615\n"
                                        "4.50 tap 540 1475\n5.00 key Escape\n";
    // Ended by --seconds: the replay, which plays frames, must end as its recording did.
    RunResult run = RunGame("--headless --quiet --seconds 7 --seed 4 --input " + Quote(dir / "input.txt") +
                            " --data-dir " + Quote(data) + " --record " + Quote(dir / "rec.txt") + " --dump " +
                            Quote(dir / "original.json"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string text = Read(dir / "rec.txt");
    EXPECT_TRUE(std::regex_search(text, std::regex("^soulgate-replay 1\nversion \\S+\nseed 4\nscreen 1080x1920\nfps 60\n")))
        << text.substr(0, 200);
    EXPECT_NE(text.find("\nsave text saveKey "), std::string::npos);
    EXPECT_NE(text.find("\nframe 0.016666666666666666 "), std::string::npos);
    EXPECT_TRUE(text.ends_with("\nend seconds\n"));

    const json original = Dump(dir / "original.json");
    ASSERT_FALSE(original.is_discarded());
    EXPECT_EQ(Replay(dir, dir / "rec.txt", "replay"), original);
    // The save mattered: the same script from a first launch ends elsewhere.
    ASSERT_EQ(RunGame("--headless --quiet --seconds 7 --seed 4 --input " + Quote(dir / "input.txt") + " --data-dir " +
                      Quote(dir / "fresh") + " --dump " + Quote(dir / "fresh.json"))
                  .exitCode,
              0);
    EXPECT_NE(Dump(dir / "fresh.json")["player"], original["player"]);
}

TEST(Replay, ARecordingThatWouldNotReplayTheSameIsRefusedWithItsReason) {
    const testing_support::TempDir dir;
    ASSERT_EQ(RunGame("--headless --quiet --frames 30 --data-dir " + Quote(dir / "data") + " --record " +
                      Quote(dir / "rec.txt"))
                  .exitCode,
              0);
    std::string text = Read(dir / "rec.txt");
    std::ofstream(dir / "other.txt") << std::regex_replace(text, std::regex("\nversion \\S+\n"), "\nversion 0123abc\n");
    struct Case {
        const char* name;
        std::string args;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {"another build", "--headless --input " + Quote(dir / "other.txt"), 1,
         "was recorded by build 0123abc and this is build "},
        {"a data dir with a save", "--headless --input " + Quote(dir / "rec.txt") + " --data-dir " + Quote(dir / "data"),
         1, "holds a save already: give --data-dir an empty directory"},
        {"in the window", "--input " + Quote(dir / "rec.txt"), 2, "a recording replays headless: add --headless"},
        {"with the bot", "--headless --autoplay --input " + Quote(dir / "rec.txt"), 2, "drop --autoplay"},
        {"another seed", "--headless --seed 2 --input " + Quote(dir / "rec.txt"), 2,
         "--seed differs from the recording's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool ownDir = c.args.find("--data-dir") != std::string::npos;
        RunResult r = RunGame(c.args + (ownDir ? "" : " --data-dir " + Quote(dir / c.name)));
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

// The access code as the game reads it.
std::string AccessCode() {
    std::ifstream in(std::string(SOULGATE_ASSETS) + "/configs/debug_config.json");
    return json::parse(in, nullptr, true, true)["password"].get<std::string>();
}

// A tester's session: hold the top bar's middle 8 s, type the code on the pad, tap SAVE REPLAY.
// The file written beside the save replays to the state the session had when it was tapped.
TEST(Replay, SaveReplayInTheCheatPanelWritesAReplayOfTheSessionBesideTheSave) {
    if (!SOULGATE_TESTERS_TOOLS) GTEST_SKIP() << "this build leaves the cheat panel out";
    const testing_support::TempDir dir;
    // Pad keys, centres in bottom-left pixels: the 720x900 pad sits in the middle of the screen.
    const std::map<char, std::string> key = {{'1', "330 1145"}, {'2', "530 1145"}, {'3', "730 1145"},
                                             {'4', "330 975"},  {'5', "530 975"},  {'6', "730 975"},
                                             {'7', "330 805"},  {'8', "530 805"},  {'9', "730 805"},
                                             {'0', "530 635"}};
    std::ostringstream script;
    script << "1.00 down 540 1890\n9.50 up\n";
    double t = 10;
    for (char digit : AccessCode()) {
        script << t << " tap " << key.at(digit) << "\n";
        t += 0.5;
    }
    script << "12.0 down 540 700\n12.1 move 700 900\n13.0 up\n";  // a walk, so the state is the player's
    script << "13.5 tap 200 522\n";                                 // SAVE REPLAY
    std::ofstream(dir / "input.txt") << script.str();
    const auto data = dir / "data";
    RunResult run = RunGame("--headless --frames 900 --input " + Quote(dir / "input.txt") + " --data-dir " + Quote(data));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::filesystem::path saved;
    for (const auto& entry : std::filesystem::directory_iterator(data))
        if (entry.path().filename().string().starts_with("replay-")) saved = entry.path();
    ASSERT_FALSE(saved.empty()) << run.output;
    EXPECT_NE(run.output.find("replay of "), std::string::npos) << run.output;

    const json replayed = Replay(dir, saved, "replay");
    const long long frames = replayed["run"]["frames"].get<long long>();
    EXPECT_GT(frames, 13.5 * 60 - 2);
    EXPECT_LT(frames, 13.5 * 60 + 3);
    // The session again, stopped at the frame SAVE REPLAY was tapped in.
    ASSERT_EQ(RunGame("--headless --quiet --frames " + std::to_string(frames) + " --input " + Quote(dir / "input.txt") +
                      " --data-dir " + Quote(dir / "again") + " --dump " + Quote(dir / "again.json"))
                  .exitCode,
              0);
    EXPECT_EQ(replayed, Dump(dir / "again.json"));
}

}  // namespace
