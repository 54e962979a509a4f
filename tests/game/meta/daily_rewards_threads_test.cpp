// The daily reward on network time from a real HTTP server started by the test: when it becomes
// ready, what a claim stores, and how a failing time source is retried.
#include "meta/daily_rewards.h"

#include "engine/services/local_http_server.h"
#include "engine/storage/storage_support.h"
#include "game/meta/meta_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using meta_testing::MetaWorld;
using testing_support::LocalHttpServer;
using Vornel::DateTime;

namespace {

LocalHttpServer::Reply TimeReply(const std::string& httpDate) { return {200, {"Date: " + httpDate}, "ok"}; }

class DailyRewardsTest : public ::testing::Test {
protected:
    game_testing::TempDir dir;
    MetaWorld world{dir.path(), true};
    testing_support::LogCapture log;

    Vornel::DailyRewards& Start(const std::string& url) {
        world.AddTimeSource(url);
        return world.Add<Vornel::DailyRewards>("DailyRewards");
    }
    // Frames with a little real time each, so the worker gets to answer; false when `done`
    // did not come true within `maxFrames`.
    template <class Pred>
    bool FramesUntil(Pred done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            world.Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
};

}  // namespace

TEST_F(DailyRewardsTest, TheFirstReplyMakesTheRewardReadyAtTheNextCheck) {
    LocalHttpServer server([](int) { return TimeReply("Thu, 24 Dec 2026 10:00:00 GMT"); });
    auto& r = Start(server.Url());
    EXPECT_EQ(r.GetTimeToNextReward(), "NO INTERNET");
    ASSERT_TRUE(FramesUntil([] { return Vornel::WorldTimeAPI::instance().isTimeLoaded(); }, 3000));
    EXPECT_FALSE(r.rewardReady);  // the first check comes 2 s after creation
    int ready = 0;
    const Vornel::Connection listening = Vornel::SignalBus::Get<Vornel::SignalDailyRewardReady>().AddListener(&ready, [&] { ++ready; });
    world.Seconds(2.1);
    EXPECT_TRUE(r.rewardReady);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(log.Contains("getting real datetime... Success: 2026-12-24 10:00:"));
}

TEST_F(DailyRewardsTest, AClaimBeforeFiveIsReadyAgainAtFiveAndOneAtFiveTheNextDay) {
    struct Case {
        const char* serverTime;
        DateTime next;
    };
    const Case cases[] = {
        {"Thu, 24 Dec 2026 04:59:00 GMT", DateTime::FromParts(2026, 12, 24, 5)},
        {"Thu, 24 Dec 2026 05:00:00 GMT", DateTime::FromParts(2026, 12, 25, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serverTime);
        game_testing::TempDir caseDir;
        MetaWorld w(caseDir.path(), true);
        LocalHttpServer server([&](int) { return TimeReply(c.serverTime); });
        w.AddTimeSource(server.Url());
        auto& r = w.Add<Vornel::DailyRewards>("DailyRewards");
        for (int i = 0; i < 3000 && !r.rewardReady; ++i) {
            w.Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        ASSERT_TRUE(r.rewardReady);
        int got = 0;
        const Vornel::Connection listening = Vornel::SignalBus::Get<Vornel::SignalDailyRewardGot>().AddListener(&got, [&] { ++got; });
        Vornel::SignalBus::Get<Vornel::SignalDailyRewardGet>().Dispatch();
        EXPECT_EQ(got, 1);
        EXPECT_FALSE(r.rewardReady);
        EXPECT_EQ(Vornel::ZonedDateTime::Parse(w.prefs().GetString("RewardTime"))->local, Vornel::WorldTimeAPI::instance().GetCurrentDateTime());
        r.GetDailyReward();  // not ready: nothing
        EXPECT_EQ(got, 1);

        w.Seconds(58);  // still short of 05:00 for the first case
        EXPECT_FALSE(r.rewardReady);
        EXPECT_EQ(r._nextRerewadDate, c.next);
        w.Seconds(8);
        EXPECT_EQ(r.rewardReady, c.next == DateTime::FromParts(2026, 12, 24, 5));
    }
}

TEST_F(DailyRewardsTest, AFailingTimeSourceIsRetriedWithGrowingPausesUntilItAnswers) {
    struct Case {
        const char* name;
        LocalHttpServer::Reply failure;
        bool refused;
    };
    const Case cases[] = {
        {"refused", {}, true},
        {"timeout", {200, {"Date: Thu, 24 Dec 2026 10:00:00 GMT"}, "", 30}, false},
        {"server error", {500, {"Date: Thu, 24 Dec 2026 10:00:00 GMT"}, ""}, false},
        {"no date header", {200, {}, "ok"}, false},
        {"garbage date", {200, {"Date: yesterday at noon"}, "ok"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game_testing::TempDir caseDir;
        MetaWorld w(caseDir.path(), true);
        testing_support::LogCapture caseLog;
        const int failures = 3;
        LocalHttpServer server([&](int i) { return i < failures ? c.failure : TimeReply("Thu, 24 Dec 2026 10:00:00 GMT"); });
        LocalHttpServer good([](int) { return TimeReply("Thu, 24 Dec 2026 10:00:00 GMT"); });
        const std::string refusing = LocalHttpServer::RefusingUrl();
        auto& api = w.AddTimeSource(c.refused ? refusing : server.Url());
        auto& r = w.Add<Vornel::DailyRewards>("DailyRewards");
        // Game time of each failure, read at the frame its line was written. How long a request
        // takes depends on the machine; the pauses after the failures are game time alone.
        std::vector<double> failedAt;
        for (int i = 0; i < 20000 && !api.isTimeLoaded(); ++i) {
            w.Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            int errors = 0;
            for (const auto& line : caseLog.all) errors += line.find("getting real datetime... Error: ") != std::string::npos;
            if (errors != static_cast<int>(failedAt.size())) {
                ASSERT_EQ(errors, static_cast<int>(failedAt.size()) + 1) << "one failure a frame at most";
                failedAt.push_back(w.engine.time().time);
                EXPECT_EQ(r.GetTimeToNextReward(), "NO INTERNET");
                // After three failures the source comes back: a refusing address by pointing
                // elsewhere, a stalled server by ending its stall.
                if (errors == failures) {
                    if (c.refused) w.source->API_URL = good.Url();
                    server.Release();
                }
            }
        }
        ASSERT_TRUE(api.isTimeLoaded());
        ASSERT_EQ(failedAt.size(), static_cast<size_t>(failures));
        const std::vector<double>& sentAt = w.curl->sentAt;
        ASSERT_EQ(sentAt.size(), failedAt.size() + 1) << "each failure asked again once, and the last one answered";
        // Each pause is the square root of the time spent so far plus a quarter second, ended at
        // the first frame after it; so the pauses grow.
        double before = 0;
        for (size_t i = 0; i < failedAt.size(); ++i) {
            SCOPED_TRACE("after failure " + std::to_string(i + 1) + " at " + std::to_string(failedAt[i]) + " s");
            const double pause = sentAt[i + 1] - failedAt[i], wanted = std::sqrt(failedAt[i]) + 0.25;
            EXPECT_GE(pause, wanted - 1e-6);
            EXPECT_LE(pause, wanted + 1.0 / 60 + 1e-6);
            EXPECT_GT(pause, before);
            before = pause;
        }
        EXPECT_EQ(r.GetTimeToNextReward(), "GET YOUR REWARD");
        server.Release();
    }
}

TEST_F(DailyRewardsTest, AnUnreadableStoredClaimIsKeptAsideAndTheRewardIsReady) {
    world.prefs().SetString("RewardTime", "not a time");
    LocalHttpServer server([](int) { return TimeReply("Thu, 24 Dec 2026 10:00:00 GMT"); });
    auto& r = Start(server.Url());
    EXPECT_EQ(world.prefs().GetString("RewardTime.unreadable"), "not a time");
    EXPECT_FALSE(world.prefs().HasKey("RewardTime"));
    EXPECT_TRUE(log.Contains("RewardTime"));
    ASSERT_TRUE(FramesUntil([&] { return r.rewardReady; }, 3000));
}
