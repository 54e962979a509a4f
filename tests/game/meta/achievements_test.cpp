// Levelled achievements: thresholds and rewards, collection, storage, and what a widget shows.
#include "meta/achievemnts.h"

#include "engine/storage/storage_support.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/signals.h"
#include "meta/achievement_ui_component.h"
#include "meta/daily_quests.h"
#include "game/meta/meta_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using meta_testing::MetaWorld;
using Vornel::AchievementType;

// Tests levelled achievements from the bare formula for endless levels up to the module and its
// widget running in a small engine. Configs are authored into the world first, because Init works
// from the list it is handed; then the player's counters are changed and frames are run so that
// progress is worked out anew. A complete level is collected by a direct call, a signal or a tap
// on the widget, which moves the data to the next need and reward. Levels live in memory and are
// written to the prefs on focus and pause reports.
TEST(EndlessValue, KeepsTheLeadingDigitsHalvesToEven) {
    struct Case {
        float start, multy, add;
        int digits, level;
        float expected;
    };
    // The raw values follow start * (1 + multy)^level + add * level: 100 * 1.5^3 + 10 * 3 = 367.5.
    // The decimal point counts as a character, so 367.5 has five, two more than the three kept,
    // and rounds to hundreds: 400.
    const Case cases[] = {
        {100, 0.5f, 10, 3, 0, 100},      // raw 100: three characters, nothing rounded
        {100, 0.5f, 10, 3, 3, 400},      // raw 367.5: five characters, rounded to hundreds
        {1000, 0, 250, 3, 2, 1500},      // raw 1500: four characters, tens: 150 stays
        {1000, 0, 0, 2, 0, 1000},        // raw 1000: four characters, two kept: hundreds
        {125, 0, 0, 1, 0, 120},          // 12.5 tens rounds to the even 12
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Vornel::EndlessValue(c.start, c.multy, c.add, c.digits, c.level), c.expected)
            << c.start << " " << c.multy << " " << c.add << " " << c.digits << " " << c.level;
}

class AchievementsTest : public ::testing::Test {
protected:
    // The order matters: the world keeps its storage in this directory, and members are destroyed
    // in reverse, so the world is gone before the directory is.
    game_testing::TempDir dir;
    MetaWorld world{dir.path()};
    testing_support::LogCapture log;

    Vornel::Achievemnts& Start() {
        auto& a = world.Add<Vornel::Achievemnts>("Achievements");
        a.Init(*world.player, world.Configs());
        return a;
    }
};

TEST_F(AchievementsTest, StartsAtTheStoredLevelAndCollectsOnlyACompleteLevel) {
    world.Config(AchievementType::Money, {100, 500, 2000}, {10, 50, 200}, "Rich");
    // Levels count from 0, so a stored 1 selects the second entries, need 500 and reward 50.
    world.prefs().SetInt("achievements_Money", 1);
    auto& a = Start();
    Vornel::AchievementData& d = *a.achievements.at(AchievementType::Money);
    EXPECT_EQ(d.level, 1);
    EXPECT_FLOAT_EQ(d.need, 500);
    EXPECT_FLOAT_EQ(d.reward, 50);
    EXPECT_TRUE(log.Contains("Achievements initialized 1\nRich 1 need 500\n"));

    std::vector<float> paid;
    // The reward is read inside the callback because the data object is reused: it holds 50 while
    // the signal is sent and 200 once the level has moved on.
    const Vornel::Connection listening = Vornel::SignalBus::Get<Vornel::SignalAchievementGot>().AddListener(
        &paid, [&](Vornel::AchievementData* got) { paid.push_back(got->reward); });
    world.player->money = 499;
    // The changed money is taken into account as frames run, so time has to pass before the
    // counter means anything.
    world.Seconds(1.1);
    EXPECT_EQ(a._readyCounter, 0);
    a.GetAchievement(&d);  // a tap below full progress changes nothing
    EXPECT_EQ(d.level, 1);

    world.player->money = 500;  // exactly the threshold
    world.Seconds(1);
    EXPECT_FLOAT_EQ(d.progress, 1);
    EXPECT_EQ(a._readyCounter, 1);
    // Collecting by signal has the same effect as calling GetAchievement directly.
    Vornel::SignalBus::Get<Vornel::SignalAchievementGet>().Dispatch(&d);
    EXPECT_EQ(d.level, 2);
    EXPECT_EQ(paid, std::vector<float>{50});  // the collected level's reward
    EXPECT_FLOAT_EQ(d.reward, 200);
    EXPECT_TRUE(log.Contains("Achievement Rich lvl 2 reached 500 next level 2000"));
    // At the next refresh 500 of 2000 is no longer complete, so the ready count drops back.
    world.Seconds(1);
    EXPECT_EQ(a._readyCounter, 0);

    // Nothing reaches storage until a focus change.
    EXPECT_EQ(world.prefs().GetInt("achievements_Money"), 1);
    world.engine.SetApplicationFocus(false);
    EXPECT_EQ(world.prefs().GetInt("achievements_Money"), 2);
}

TEST_F(AchievementsTest, TheLastListedLevelEndsInTheMaximumUnlessEndless) {
    world.Config(AchievementType::Money, {10, 20, 30}, {1, 2, 3}, "Capped");
    auto& endless = world.Config(AchievementType::RunDistance, {10}, {1}, "Runner");
    endless.endless = true;
    endless.valuePerLevelStart = 100;
    endless.valuePerLevelMulty = 0.5f;
    endless.valuePerLevelAdd = 10;
    endless.rewardPerLevelStart = 5;
    auto& a = Start();
    Vornel::AchievementData& capped = *a.achievements.at(AchievementType::Money);
    Vornel::AchievementData& runner = *a.achievements.at(AchievementType::RunDistance);
    // 1000 exceeds the highest threshold of 30, so money holds back none of the three collections.
    world.player->money = 1000;
    for (int i = 0; i < 3; ++i) {
        // Time between the taps lets progress be measured against the new level's need before the
        // next collection.
        world.Seconds(1);
        a.GetAchievement(&capped);
    }
    EXPECT_TRUE(capped.isMaxLevel);
    // An infinite need cannot be reached, so the further tap below leaves the level at 3.
    EXPECT_TRUE(std::isinf(capped.need));
    EXPECT_FLOAT_EQ(capped.reward, 0);
    EXPECT_TRUE(log.Contains("Achievement Capped lvl 3 reached 30 max level"));
    a.GetAchievement(&capped);
    EXPECT_EQ(capped.level, 3);

    // Need and reward are derived from the level and do not follow a direct write, hence the two
    // Compute calls. The need is the 367.5 of the formula rounded to 400; the reward has just its
    // start value set and stays 5.
    runner.level = 3;  // past its one listed level: the formula's, rounded
    runner.ComputeNeed();
    runner.ComputeReward();
    EXPECT_FLOAT_EQ(runner.need, 400);
    EXPECT_FLOAT_EQ(runner.reward, 5);
    EXPECT_FALSE(runner.isMaxLevel);
}

TEST_F(AchievementsTest, AWidgetShowsProgressAndMovesToTheTopWhenComplete) {
    auto& cfg = world.Config(AchievementType::Money, {1000}, {250}, "Hoard");
    cfg.rewardPrefix = "+";
    cfg.rewardPostfix = " gold";
    cfg.valuePostfix = " gold";
    auto& list = *world.engine.CreateGameObject("List");
    // Created before the row so that the row starts at index 1; alone in the list it would sit at
    // 0 already and the move to the top would not show.
    world.engine.CreateGameObject("Other", &list.transform());
    auto* row = world.engine.CreateGameObject("Row", &list.transform());
    auto& w = *row->AddComponent<Vornel::AchievementUIComponent>();
    auto text = [&](const char* name) {
        return world.engine.CreateGameObject(name, &row->transform())->AddComponent<engine::ui::Text>();
    };
    // The fields are filled before Start, since the widget has its achievement data as soon as
    // Init returns.
    w.config = &cfg;
    w.achievementName = text("Name");
    w.progressPercents = text("Percent");
    w.progressText = text("Progress");
    w.rewardtext = text("Reward");
    w.progressBar = world.engine.CreateGameObject("Bar", &row->transform())->AddComponent<engine::ui::Image>();
    w.button = row->AddComponent<engine::ui::Button>();
    auto& a = Start();
    ASSERT_EQ(w.achievementData, a.achievements.at(AchievementType::Money));

    world.player->money = 456;
    world.Seconds(1);
    // 456 of 1000 is 45.6 percent, shown rounded to a whole number.
    EXPECT_EQ(w.progressPercents->text, "46%");
    EXPECT_EQ(w.progressText->text, "456 / 1000 gold");
    EXPECT_EQ(w.achievementName->text, "Hoard");  // one listed level: no level number
    EXPECT_EQ(w.rewardtext->text, "+250 gold");
    EXPECT_EQ(row->transform().GetSiblingIndex(), 1);
    // The bar is given another second and a tolerance, where the texts had to be exact after the
    // first.
    world.Seconds(1);
    EXPECT_NEAR(w.progressBar->fillAmount, 0.456f, 1e-3);

    world.player->money = 2410;  // more than the level asks: the count stops at the goal
    world.Seconds(1);
    EXPECT_EQ(w.progressPercents->text, "GET");
    EXPECT_EQ(w.progressText->text, "1000 / 1000 gold");
    EXPECT_EQ(row->transform().GetSiblingIndex(), 0);

    w.button->Click();  // the tap collects the last level: the widget goes
    // One listed level and no endless formula: level 1 is already past the end, so the row is
    // switched off.
    EXPECT_EQ(a.achievements.at(AchievementType::Money)->level, 1);
    EXPECT_FALSE(row->activeSelf());
}

// A phone may end a paused app without another word, so every focus or pause report writes what
// both modules hold, not only the focus loss.
TEST(MetaStorage, EveryFocusAndPauseReportWritesTheKeysOfBothModules) {
    using Report = std::function<void(engine::Engine&)>;
    struct Case {
        const char* name;
        Report before;  // brings the app into the state the report leaves
        Report report;
    };
    // Being resumed presupposes a pause, so that case alone has a `before` step.
    const Case cases[] = {
        {"focus lost", nullptr, [](engine::Engine& e) { e.SetApplicationFocus(false); }},
        {"focus gained", nullptr, [](engine::Engine& e) { e.SetApplicationFocus(true); }},
        {"paused", nullptr, [](engine::Engine& e) { e.SetApplicationPause(true); }},
        {"resumed", [](engine::Engine& e) { e.SetApplicationPause(true); },
         [](engine::Engine& e) { e.SetApplicationPause(false); }},
    };
    const char* keys[] = {"achievements_Money", "RunDistancelevel", "RunDistanceoldvalue", "RunDistancedayscooldown"};
    for (const auto& c : cases) {
        game_testing::TempDir dir;
        // A new directory and world for each case keep the values written by one report from
        // satisfying the next.
        MetaWorld world(dir.path());
        world.Config(AchievementType::Money, {10, 20}, {1, 2}, "Rich");
        auto& achievements = world.Add<Vornel::Achievemnts>("Achievements");
        achievements.Init(*world.player, world.Configs());
        // Init of the achievements has already run; clearing the list leaves the quests with
        // RunDistance alone.
        world.configs.clear();
        world.Config(AchievementType::RunDistance, {10, 20}, {1, 2}, "Run");
        auto& quests = world.Add<Vornel::DailyQuests>("DailyQuests");
        quests.Init(*world.player, world.Configs());
        if (c.before) c.before(world.engine);
        // Deleted after `before`, because the pause made there writes these keys itself. What is
        // found later can then come from nothing but the report under test.
        for (const char* key : keys) world.prefs().DeleteKey(key);
        achievements.achievements.at(AchievementType::Money)->level = 1;
        Vornel::AchievementData& run = *quests.GetQuest(AchievementType::RunDistance);
        run.level = 2;
        run.oldValue = 75;
        run.daysCooldown = 3;

        c.report(world.engine);
        EXPECT_EQ(world.prefs().GetInt("achievements_Money"), 1) << c.name;
        EXPECT_EQ(world.prefs().GetInt("RunDistancelevel"), 2) << c.name;
        EXPECT_FLOAT_EQ(world.prefs().GetFloat("RunDistanceoldvalue"), 75) << c.name;
        EXPECT_EQ(world.prefs().GetInt("RunDistancedayscooldown"), 3) << c.name;
    }
}
