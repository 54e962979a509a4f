// The bot plays the shipped game from a fresh data dir, headless, through the pointer only.
#include "run_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Autoplay : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "soulgate-autoplay-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // One run in its own fresh data dir; `name` tells the runs of a test apart.
    testing_support::RunResult Run(const std::string& name, const std::string& args) {
        return testing_support::RunGame("--headless --autoplay --data-dir " + (dir_ / name).string() +
                                        " --dump " + Dump(name).string() + " " + args);
    }
    std::filesystem::path Dump(const std::string& name) const { return dir_ / (name + ".json"); }

    std::filesystem::path dir_;
};

}  // namespace

// About a minute of game time; some two minutes of wall time in the sanitizer build.
TEST_F(Autoplay, KillsLocationZerosBossWithinFifteenMinutesAndReportsEachMinute) {
    const auto r = Run("boss", "--seed 1 --seconds 900 --until 'bosses>=1'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto dump = nlohmann::json::parse(Read(Dump("boss")));
    EXPECT_EQ(dump["run"]["bosses"], 1);
    EXPECT_EQ(dump["game"]["location"], 0);
    // Every level gained on the way was spent on an ability at the reel screen; vampirism is never offered.
    const auto& player = dump["player"];
    EXPECT_GE(player["playerLevel"].get<int>(), 1);
    int steps = 0;
    for (const char* level : {"stampLevel", "vortexLevel", "slowAuraLevel", "dodgeLevel", "critLevel"})
        steps += player[level].get<int>();
    EXPECT_EQ(steps, player["playerLevel"].get<int>());
    EXPECT_EQ(player["vampLevel"], 0);
    EXPECT_EQ(dump["game"]["abilitiesOpened"], false);
    EXPECT_NE(r.output.find("autoplay end "), std::string::npos) << r.output;
    if (dump["run"]["seconds"].get<double>() >= 60) {
        EXPECT_NE(r.output.find("autoplay 1:00 kills "), std::string::npos) << r.output;
    }
}

TEST_F(Autoplay, TheSameSeedPlaysTheSameRun) {
    const auto a = Run("a", "--quiet --seed 4 --seconds 15");
    const auto b = Run("b", "--quiet --seed 4 --seconds 15");
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    const auto dump = nlohmann::json::parse(Read(Dump("a")));
    // The bot walked and fought: two idle runs would agree trivially.
    EXPECT_GT(dump["player"]["runDist"].get<double>(), 10);
    EXPECT_GT(dump["player"]["kills"].get<int>(), 0);
    EXPECT_EQ(Read(Dump("a")), Read(Dump("b")));
}

// A fast window draws some 250 frames a second: the bot's waits must not shrink with its frames
// (it left the master's shop zone before the screen could open, again and again). 25 game seconds
// at 240 frames a second, some 20 s of wall time in the sanitizer build.
TEST_F(Autoplay, AtAHighFrameRateTheBotStillShopsAfterTheRescue) {
    const auto r = Run("fast", "--quiet --seed 3 --fps 240 --seconds 25");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto player = nlohmann::json::parse(Read(Dump("fast")))["player"];
    EXPECT_EQ(player["masterRescued"], true);
    EXPECT_GE(player["strengthLevel"].get<int>() + player["agilityLevel"].get<int>() +
                  player["enduranceLevel"].get<int>(),
              1);
}

// Some two and a half minutes of game time; about half a minute of wall time in the sanitizer build.
TEST_F(Autoplay, FreesBothCaptivesAndBuysAParameterAndASwordFromThem) {
    const auto r = Run("shops", "--quiet --seed 1 --seconds 150");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto player = nlohmann::json::parse(Read(Dump("shops")))["player"];
    EXPECT_TRUE(player["masterRescued"].get<bool>());
    EXPECT_TRUE(player["girlRescued"].get<bool>());
    EXPECT_GT(player["strengthLevel"].get<int>() + player["agilityLevel"].get<int>() + player["enduranceLevel"].get<int>(), 0);
    // Mission rewards decide how many swords the money buys; the best one bought is in hand.
    EXPECT_GE(player["swordsLevel"].get<int>(), 1);
    EXPECT_NE(player["weapon"], "Rusty Sword");
    // On the way the bot looked into the goals screen and collected the first gold goal.
    const auto goals = nlohmann::json::parse(Read(Dump("shops")))["game"]["goals"];
    EXPECT_GE(goals["achievements"]["Money"].get<int>(), 1) << goals;
    const std::string events = Read(dir_ / "shops" / "analytics.jsonl");
    for (const char* name : {"master_saved", "girl_saved", "buy_weapon"})
        EXPECT_NE(events.find(std::string("\"name\":\"") + name + "\""), std::string::npos) << name;
}

TEST_F(Autoplay, SwitchesTheSoundOffAndOnAgainInTheSettingsPanel) {
    const auto r = Run("settings", "--seed 1 --seconds 10");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const size_t off = r.output.find(" sound off");
    ASSERT_NE(off, std::string::npos) << r.output;
    EXPECT_NE(r.output.find(" sound on", off), std::string::npos) << r.output;
    const auto player = nlohmann::json::parse(Read(Dump("settings")))["player"];
    EXPECT_TRUE(player["SoundOn"].get<bool>());
}
