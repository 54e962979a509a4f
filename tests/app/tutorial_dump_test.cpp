// The shipped game from a fresh data dir, read back through --dump: a new player sees the world
// arrow pointing the way, and no screen arrow while no reward waits.
#include "engine/core/type_registry.h"
#include "run_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

TEST(TutorialDump, ANewPlayerSeesTheWayArrow) {
    std::string pattern = (std::filesystem::temp_directory_path() / "soulgate-tutorial-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const testing_support::RunResult r = testing_support::RunGame(
        "--headless --quiet --seconds 3 --data-dir " + (dir / "data").string() + " --dump " + (dir / "dump.json").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dir / "dump.json");
    std::stringstream text;
    text << in.rdbuf();
    const engine::Json dump = engine::Json::parse(text.str(), nullptr, false);
    EXPECT_EQ(dump["game"]["tutorialArrow"]["world"], "way") << text.str();
    EXPECT_EQ(dump["game"]["tutorialArrow"]["screen"], false);
    std::filesystem::remove_all(dir);
}
