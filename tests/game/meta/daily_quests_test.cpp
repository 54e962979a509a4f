// Daily quests on network time: the 05:00 day change, resets measured from the value at the reset,
// reset periods, storage, and a device clock that moves without effect.
#include "meta/daily_quests.h"

#include "engine/storage/storage_support.h"
#include "meta/stored_date_time.h"
#include "game/meta/meta_fixture.h"

#include <gtest/gtest.h>

using meta_testing::MetaWorld;
using Vornel::AchievementType;
using Vornel::DateTime;

// Tests the daily quests against a network time the test supplies. Author adds the quest's config
// and has to come before Start, which sets up the time source and the quest module, delivers the
// reply and runs one second. From there the tests move the day on by letting time pass or forcing
// a change, and read the quest's level, old value and countdown. The directory outlives the world,
// so Restart can show what storage keeps.
class DailyQuestsTest : public ::testing::Test {
protected:
    game_testing::TempDir dir;
    std::unique_ptr<MetaWorld> world = std::make_unique<MetaWorld>(dir.path());
    testing_support::LogCapture log;

    void Author(int daysCooldown = 1) {
        world->Config(AchievementType::RunDistance, {500, 1000}, {20, 40}, "Run").DaysCooldown = daysCooldown;
    }
    Vornel::DailyQuests& Start(const char* networkTime) {
        world->Add<Vornel::WorldTimeAPI>("WorldTimeAPI");
        auto& q = world->Add<Vornel::DailyQuests>("DailyQuests");
        q.Init(*world->player, world->Configs());
        // The reply comes after Init, so the module is set up before it knows the time.
        world->AnswerTime(networkTime);
        world->Seconds(1);
        return q;
    }
    Vornel::AchievementData& Run(Vornel::DailyQuests& q) { return *q.GetQuest(AchievementType::RunDistance); }
    // A quit and a fresh start on the same data dir.
    void Restart() {
        // Losing focus writes the quests' state. The old world is then destroyed explicitly, since
        // assigning the new one directly would open the same directory while the old one was still
        // alive.
        world->engine.SetApplicationFocus(false);
        world.reset();
        world = std::make_unique<MetaWorld>(dir.path());
    }
};

TEST_F(DailyQuestsTest, AFirstStartBeforeFiveResetsEveryQuestAtFiveFromItsValueThen) {
    Author();
    world->player->runDist = 1200;
    auto& q = Start("Thu, 24 Dec 2026 04:30:00 GMT");
    EXPECT_EQ(world->prefs().GetString("DailyTime"), "2026-12-24 04:30:00+00:00");
    EXPECT_EQ(q._nextDailyDate, DateTime::FromParts(2026, 12, 24, 5));
    EXPECT_EQ(q.spanDaily, "0:29:59");  // a second after the reply
    // 1200 of 500 is capped at 1.
    EXPECT_FLOAT_EQ(Run(q).progress, 1);  // 1200 run, nothing reset yet

    // The clock stood at 04:30:01, so half an hour more ends one second past 05:00.
    world->Seconds(30 * 60);
    auto& run = Run(q);
    EXPECT_EQ(run.level, 0);
    EXPECT_FLOAT_EQ(run.oldValue, 1200);
    // The need is counted from the value at the reset: 1200 + 500 = 1700. At 1450 the quest has
    // covered 250 of its 500, a progress of 0.5.
    EXPECT_FLOAT_EQ(run.need, 1700);
    EXPECT_EQ(run.daysCooldown, 1);
    world->player->runDist = 1450;
    world->Seconds(1);
    EXPECT_FLOAT_EQ(run.progress, 0.5f);
    EXPECT_EQ(q._nextDailyDate, DateTime::FromParts(2026, 12, 25, 5));
}

TEST_F(DailyQuestsTest, AFirstStartAtFiveWaitsForTheNextDay) {
    Author();
    auto& q = Start("Thu, 24 Dec 2026 05:00:00 GMT");
    // 05:00:00 exactly already belongs to the new day, so the next change is a full day off.
    EXPECT_EQ(q._nextDailyDate, DateTime::FromParts(2026, 12, 25, 5));
}

TEST_F(DailyQuestsTest, AQuestResetsAtEveryThirdDayChangeWithACooldownOfThree) {
    Author(3);
    // The countdown starts at 3 and loses one at each change. It runs out at the third, so the
    // level is kept twice and then drops to 0, and the old value moves from 100 to 5000.
    world->prefs().SetInt("RunDistancedayscooldown", 3);
    world->prefs().SetInt("RunDistancelevel", 1);
    world->prefs().SetFloat("RunDistanceoldvalue", 100);
    auto& q = Start("Thu, 24 Dec 2026 04:59:50 GMT");
    world->player->runDist = 5000;
    std::vector<int> levels;
    for (int day = 0; day < 3; ++day) {
        q.CheatNextDay();  // forces the change that 05:00 would bring
        world->Seconds(1);
        levels.push_back(Run(q).level);
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 1, 0}));
    EXPECT_FLOAT_EQ(Run(q).oldValue, 5000);
}

TEST_F(DailyQuestsTest, QuitAndRestartKeepLevelOldValueAndCountdown) {
    Author();
    world->player->runDist = 2000;
    auto& q = Start("Thu, 24 Dec 2026 04:59:58 GMT");
    // Start ended at 04:59:59, so three seconds carry the clock over 05:00.
    world->Seconds(3);  // the day change: old value 2000
    world->player->runDist = 2600;
    world->Seconds(1);
    // 2600 is 600 past the old value, more than the 500 asked, so the level can be collected.
    q.GetDailyQuest(&Run(q));
    ASSERT_EQ(Run(q).level, 1);
    Restart();
    // Configs belong to the world and not to storage, so the new world needs them again.
    Author();
    auto& again = Start("Thu, 24 Dec 2026 06:00:00 GMT");
    EXPECT_EQ(Run(again).level, 1);
    EXPECT_FLOAT_EQ(Run(again).oldValue, 2000);
    EXPECT_EQ(Run(again).daysCooldown, 1);
    EXPECT_EQ(again._nextDailyDate, DateTime::FromParts(2026, 12, 25, 5));
}

TEST_F(DailyQuestsTest, AWeekAwayIsOneDayChange) {
    Author(2);
    world->prefs().SetString("DailyTime", "2026-12-17 12:00:00");
    world->prefs().SetInt("RunDistancedayscooldown", 2);
    world->prefs().SetInt("RunDistancelevel", 1);
    auto& q = Start("Thu, 24 Dec 2026 12:00:00 GMT");
    // Seven 05:00s passed; one change counts the period down once, so no reset yet.
    EXPECT_EQ(Run(q).daysCooldown, 1);
    EXPECT_EQ(Run(q).level, 1);
    // The stored day moves to the moment of the change, which keeps the missed days from being
    // counted again later.
    EXPECT_EQ(world->prefs().GetString("DailyTime"), "2026-12-24 12:00:01+00:00");
}

TEST_F(DailyQuestsTest, MovingTheDeviceClockChangesNothing) {
    Author();
    world->player->runDist = 700;
    auto& q = Start("Thu, 24 Dec 2026 04:00:00 GMT");
    // By the device clock three day changes would have gone by, and a reset would have set the old
    // value to 700.
    world->clock->deviceShiftMillis = int64_t{3} * 86400 * 1000;  // three days ahead
    world->clock->utcOffsetSeconds = 9 * 3600;
    world->Seconds(5);
    EXPECT_EQ(Run(q).level, 0);
    EXPECT_FLOAT_EQ(Run(q).oldValue, 0);
    EXPECT_EQ(q._nextDailyDate, DateTime::FromParts(2026, 12, 24, 5));
}

TEST_F(DailyQuestsTest, WithoutNetworkTimeNoDayPassesAndProgressGoesOn) {
    Author();
    world->Add<Vornel::WorldTimeAPI>("WorldTimeAPI");
    // No reply is delivered here, so the time source stays unloaded throughout.
    auto& q = world->Add<Vornel::DailyQuests>("DailyQuests");
    q.Init(*world->player, world->Configs());
    world->player->runDist = 250;
    world->Seconds(3);
    EXPECT_FLOAT_EQ(Run(q).progress, 0.5f);
    EXPECT_FALSE(world->prefs().HasKey("DailyTime"));
    EXPECT_TRUE(q.spanDaily.empty());
}

TEST_F(DailyQuestsTest, AnUnreadableStoredDayIsKeptAsideAndTheDayStartsAfresh) {
    Author();
    world->prefs().SetString("DailyTime", "24.12.2026 04:00");
    auto& q = Start("Thu, 24 Dec 2026 04:30:00 GMT");
    // The original text is saved under a second key before DailyTime is overwritten with the new
    // day.
    EXPECT_EQ(world->prefs().GetString("DailyTime.unreadable"), "24.12.2026 04:00");
    EXPECT_EQ(world->prefs().GetString("DailyTime"), "2026-12-24 04:30:00+00:00");
    EXPECT_EQ(q._nextDailyDate, DateTime::FromParts(2026, 12, 24, 5));
    EXPECT_TRUE(log.Contains("DailyTime"));
}
