/*
 * Checks what the helper sends to analytics and what it writes to the log. A recorder installed on
 * the engine keeps each sent event with its name, its ordered data and its level handle, while
 * LogCapture picks up the text summary. Names and values are converted on the way, and level
 * reports share a handle that the helper remembers between calls.
 */
#include "framework/zestoro_helper.h"

#include "engine/services/recording_analytics.h"
#include "engine/storage/storage_support.h"
#include "engine/test_support.h"

#include <gtest/gtest.h>

using Vornel::ZestoroHelper;
using Vornel::ZestoroParam;

namespace {

// The members are built in this order: the recorder needs the engine, and the helper is fetched
// once both are in place.
struct ZestoroHelperTest : ::testing::Test {
    engine::Engine engine{testing_support::FixtureSettings()};
    engine::RecordingAnalytics& rec = engine::RecordingAnalytics::InstallOn(engine);
    ZestoroHelper& helper = ZestoroHelper::Instance();
};

struct Conversion {
    const char* input;
    const char* expected;
};

}  // namespace

// Capitals become an underscore and a small letter, spaces become underscores, doubled underscores
// are halved once, then leading ones are cut. "Iron Sword" goes "_iron _sword", "_iron__sword",
// "_iron_sword", "iron_sword".
TEST_F(ZestoroHelperTest, NamesAndValuesBecomeLowerSnakeCase) {
    const Conversion cases[] = {
        {"LevelStart", "level_start"},
        {"Iron Sword", "iron_sword"},
        {"Hammer Big", "hammer_big"},
        {"first_game_launch", "first_game_launch"},
        {"12", "12"},
        {"a___b", "a__b"},   // one pass: three underscores become two
        {"__Lead", "lead"},  // every leading underscore goes
        {"A B", "a_b"},      // "_a _b" -> "_a__b" -> "_a_b" -> "a_b"
        {"HTTP", "h_t_t_p"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // Keeps events[0] the event of the current case.
        rec.events.clear();
        // One input fills the event name, the parameter name and the value, so all three must
        // convert alike.
        helper.CustomEvent(c.input, ZestoroParam(c.input, c.input));
        ASSERT_EQ(rec.events.size(), 1u) << c.input;
        EXPECT_EQ(rec.events[0].name, c.expected) << c.input;
        ASSERT_EQ(rec.events[0].data.size(), 1u);
        EXPECT_EQ(rec.events[0].data[0].first, c.expected) << c.input;
        EXPECT_EQ(rec.events[0].data[0].second, c.expected) << c.input;
    }
}

TEST_F(ZestoroHelperTest, NumbersAreSentInPlainDecimalForm) {
    helper.CustomEvent("n", ZestoroParam("int", 12), ZestoroParam("float", 2.5f),
                       ZestoroParam("whole", 3.0f));
    ASSERT_EQ(rec.events.size(), 1u);
    // Compared as a whole, which also fixes the order of the parameters; 3.0f loses its decimals.
    engine::AnalyticsData expected{{"int", "12"}, {"float", "2.5"}, {"whole", "3"}};
    EXPECT_EQ(rec.events[0].data, expected);
}

TEST_F(ZestoroHelperTest, AnEventWithoutParametersLogsItsNameAndSendsNoData) {
    testing_support::LogCapture log;
    helper.CustomEvent("NewDifficultStage");
    ASSERT_EQ(rec.events.size(), 1u);
    EXPECT_TRUE(rec.events[0].data.empty());
    ASSERT_FALSE(log.all.empty());
    // The summary shows the name already converted, and no parameter lines follow it.
    EXPECT_EQ(log.all.back(), "=== ZestoroSDK: new_difficult_stage\n");
}

TEST_F(ZestoroHelperTest, LaterParametersWithoutAFirstAreLoggedButNotSent) {
    testing_support::LogCapture log;
    // The first parameter decides whether data is sent at all; the log still lists the later one.
    helper.CustomEvent("e", std::nullopt, ZestoroParam("stage", 2));
    ASSERT_EQ(rec.events.size(), 1u);
    EXPECT_TRUE(rec.events[0].data.empty());
    EXPECT_EQ(log.all.back(), "=== ZestoroSDK: e\nstage = 2\n");
}

TEST_F(ZestoroHelperTest, LogsSwitchSilencesTheSummaryOnly) {
    helper.logs = false;
    testing_support::LogCapture log;
    helper.CustomEvent("quiet", ZestoroParam("a", "B"));
    EXPECT_TRUE(log.all.empty());
    ASSERT_EQ(rec.events.size(), 1u);
    // The value is still converted from "B" with the log switched off.
    EXPECT_EQ(rec.events[0].data[0].second, "b");
}

TEST_F(ZestoroHelperTest, LevelReportsUseTheHandleOfTheLatestStart) {
    helper.LevelStart(1, ZestoroParam("stage", 1));
    helper.LevelStart(2, ZestoroParam("stage", 1));
    // Neither report names a level, so the 2 they carry can only come from the second start. The
    // failure does not use the handle up: the completion after it gets the same one.
    helper.LevelFailed(ZestoroParam("reason", "run_away"), ZestoroParam("stage", 1));
    helper.LevelComplete(ZestoroParam("stage", 1));
    ASSERT_EQ(rec.events.size(), 4u);
    const auto& second = rec.events[1];
    EXPECT_EQ(second.name, "progression_start");
    EXPECT_EQ(second.handle.level, 2);
    for (int i : {2, 3}) {
        EXPECT_EQ(rec.events[i].handle.id, second.handle.id) << i;
        EXPECT_EQ(rec.events[i].handle.level, 2) << i;
    }
    EXPECT_EQ(rec.events[2].name, "progression_failed");
    engine::AnalyticsData failed{{"reason", "run_away"}, {"stage", "1"}};
    EXPECT_EQ(rec.events[2].data, failed);
    EXPECT_EQ(rec.events[3].name, "progression_complete");
}

TEST_F(ZestoroHelperTest, TheInstanceIsTheScenesOwnAndSurvivesASceneLoad) {
    EXPECT_EQ(&ZestoroHelper::Instance(), &helper);
    EXPECT_EQ(helper.gameObject().name, "ZestoroHelper");
    helper.LevelStart(1);
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow("scenes/headless_world.scene.json", error)) << error;
    // Stops the test here if the helper was replaced, since the next call goes through the old
    // reference.
    ASSERT_EQ(&ZestoroHelper::Instance(), &helper);
    helper.LevelFailed();
    ASSERT_EQ(rec.events.size(), 2u);
    // Equal ids show that the handle from before the load was kept.
    EXPECT_EQ(rec.events[1].handle.id, rec.events[0].handle.id);
}

// Does without the fixture, which would ask for the instance before this object could be added.
TEST(ZestoroHelperScene, AnInactiveHelperOfTheSceneBecomesTheInstance) {
    engine::Engine e(testing_support::FixtureSettings());
    engine::RecordingAnalytics::InstallOn(e);
    auto* go = e.CreateGameObject("Analytics");
    auto* own = go->AddComponent<ZestoroHelper>();
    // Switched off before the first lookup, so the search has to take in inactive objects as well.
    go->SetActive(false);
    EXPECT_EQ(&ZestoroHelper::Instance(), own);
}
