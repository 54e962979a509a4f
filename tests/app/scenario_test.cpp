// The game binary run headless with scripted input, read back through --dump, over the scenario
// fixture (shipped configuration; a 300 x 300 button in the bottom-left corner; the hero faces +x
// with a wall 3 units ahead).
#include "engine/core/type_registry.h"
#include "framework/player_data.h"
#include "run_support.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using engine::Json;
using testing_support::RunResult;

// Each test works in a temp directory of its own. Run plays one game to its end and refills
// `output` and `dump`; X and RunDist then read that latest dump, so a test checks one run before
// it starts the next.
class Scenario : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "soulgate-scenario-XXXXXX").string();
        // mkdtemp writes the final name over the XXXXXX in place, so it needs a mutable buffer,
        // and `dir` is taken from `pattern` only after the call succeeds.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs the scenario with an --input script and returns the exit status; the dump lands in `dump`.
    int Run(const std::string& script, const std::string& extra = "--frames 180") {
        // The stream is a temporary, flushed and closed at the end of this statement, so the
        // script is on disk before the game starts.
        std::ofstream(dir / "input.txt") << script;
        RunResult r = testing_support::RunGame(
            "--headless --quiet --data-dir " + (dir / "data").string() + " --scene " +
            testing_support::Fixture("game/scenes/scenario.scene.json") + " --input " + (dir / "input.txt").string() +
            " --dump " + (dir / "dump.json").string() + " " + extra);
        output = r.output;
        std::ifstream in(dir / "dump.json");
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions off, a missing or broken dump parses to a discarded value instead of
        // throwing, and the exit status still reaches the caller.
        dump = Json::parse(text.str(), nullptr, false);
        return r.exitCode;
    }
    double X() const { return dump["game"]["position"][0].get<double>(); }
    double RunDist() const { return dump["player"]["runDist"].get<double>(); }

    std::filesystem::path dir;
    std::string output;
    Json dump;
};

TEST_F(Scenario, ThePlayerRecordIsDumpedFieldByFieldWithTheFirstLaunchValues) {
    ASSERT_EQ(Run("", "--frames 10"), 0) << output;
    const engine::TypeInfo* record = engine::TypeRegistry::Of<Vornel::PlayerData>();
    ASSERT_NE(record, nullptr);
    size_t fields = 0;
    record->ForEachField([&](const engine::TypeInfo&, const engine::FieldInfo& f) {
        ++fields;
        EXPECT_TRUE(dump["player"].contains(f.name)) << f.name;
    });
    // A field added to PlayerData needs this count changed with it; the loop alone would also pass
    // with no fields at all.
    EXPECT_EQ(fields, 39u);
    EXPECT_EQ(dump["player"]["weapon"], "Rusty Sword");
    EXPECT_EQ(dump["player"]["Speed"], 5.5);
    EXPECT_EQ(dump["player"]["SoundOn"], true);
    EXPECT_EQ(dump["game"]["dead"], false);
    EXPECT_EQ(dump["game"]["location"], nullptr);
    EXPECT_EQ(dump["run"]["frames"], 10);
    EXPECT_EQ(dump["run"]["exitReason"], "frames");
}

TEST_F(Scenario, APressOnTheButtonAndADeadZoneDragMoveNothingAHeldDragRuns) {
    struct Case {
        const char* name;
        const char* script;
        bool moves;
    };
    // The held drag has to stay last: the wall checks after the loop read the dump its run left.
    const Case cases[] = {
        {"press on the button, dragged off it", "0.2 down 150 150\n0.3 move 150 700\n1.0 move 540 1500\n2.5 up\n", false},
        {"a drag inside the dead zone", "0.2 down 540 900\n0.3 move 540 924\n2.5 up\n", false},
        {"a held drag", "0.2 down 540 900\n0.3 move 540 1200\n", true},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Run(c.script), 0) << c.name << "\n" << output;
        // Checked both ways: a still case must end at or below 0.5 and the moving one above it.
        EXPECT_EQ(RunDist() > 0.5, c.moves) << c.name << ": run " << RunDist();
        EXPECT_EQ(X() > 0.5, c.moves) << c.name << ": at x " << X();
    }
    // The held drag ran straight into the wall and stopped there: run distance is what was covered.
    EXPECT_NEAR(X(), 3.0, 0.05);
    EXPECT_NEAR(RunDist(), 3.0, 0.1);
}

TEST_F(Scenario, UntilStopsTheRunWhenItHoldsAndExitsThreeWhenItNeverDoes) {
    EXPECT_EQ(Run("", "--frames 100 --until 'frames>=30'"), 0) << output;
    EXPECT_EQ(dump["run"]["exitReason"], "until");
    EXPECT_EQ(dump["run"]["frames"], 30);
    EXPECT_EQ(dump["run"]["untilMet"], true);

    // Exit 3 means the 20 frames ran out before the condition held. `location==0` is in the list
    // because a null location, as the first test finds in this scene, must not count as 0.
    for (const char* never : {"kills>=1", "bosses>=1", "souls>=1", "stage>=1", "level>=2", "location==0", "dead"}) {
        EXPECT_EQ(Run("", std::string("--frames 20 --until '") + never + "'"), 3) << never << "\n" << output;
        EXPECT_EQ(dump["run"]["untilMet"], false) << never;
    }
    EXPECT_EQ(Run("", "--frames 20 --until 'level>=1'"), 0) << "the shown level starts at 1";
}

}  // namespace
