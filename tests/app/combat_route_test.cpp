// The shipped game from a fresh data dir: the hero walks into location 0 and fights on its own.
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

}  // namespace

TEST(CombatRoute, WalkingIntoLocationZeroEarnsKillsMoneyAndExperienceAndStartsItsLevel) {
    std::string pattern = (std::filesystem::temp_directory_path() / "soulgate-route-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    // The camera looks along +x from the start point: dragging up the screen walks east, through
    // location 0's open gate; the hero stops inside and its strikes do the rest. A new player first
    // arrives through the altar's teleport and takes control 2 s in.
    std::ofstream(dir / "route.txt") << "2.50 down 540 700\n2.60 move 540 960\n8.00 up\n";
    testing_support::RunResult r = testing_support::RunGame(
        "--headless --quiet --seed 3 --data-dir " + (dir / "data").string() +
        " --scene scenes/game.scene.json --input " + (dir / "route.txt").string() + " --dump " +
        (dir / "dump.json").string() + " --seconds 40 --until 'kills>=2'");
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const auto dump = nlohmann::json::parse(Read(dir / "dump.json"));
    EXPECT_GE(dump["player"]["kills"].get<int>(), 2);
    EXPECT_GT(dump["player"]["money"].get<double>(), 0);
    EXPECT_GT(dump["player"]["exp"].get<double>(), 0);
    EXPECT_EQ(dump["game"]["location"], 0);

    bool started = false;
    std::istringstream lines(Read(dir / "data" / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event["name"] == "progression_start") {
            started = true;
            EXPECT_EQ(event["level"], 1);
            EXPECT_EQ(event["params"]["stage"], "1");
        }
    }
    EXPECT_TRUE(started);
    std::filesystem::remove_all(dir);
}
