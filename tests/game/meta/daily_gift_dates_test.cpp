// The daily gift against the dates it is given: replies outside the network years are refused like
// a missing header, a claim holds in the zone it was made in whatever zone the next start is in,
// and every stored claim reads back as written (older builds' form too).
#include "meta/daily_rewards.h"

#include "engine/storage/storage_support.h"
#include "game/meta/meta_fixture.h"
#include "meta/stored_date_time.h"

#include <gtest/gtest.h>

#include <memory>

using meta_testing::MetaWorld;
using Vornel::DateTime;
using Vornel::ZonedDateTime;

namespace {

constexpr int kHour = 3600;


class DailyGiftDates : public ::testing::Test {
protected:
    game_testing::TempDir dir;
    std::unique_ptr<MetaWorld> world;
    testing_support::LogCapture log;

    // A start in `zone` (seconds east of UTC) whose time source answers `reply`.
    Vornel::DailyRewards& Launch(int zone, const std::string& reply) {
        world.reset();
        world = std::make_unique<MetaWorld>(dir.path());
        world->clock->utcOffsetSeconds = zone;
        world->Add<Vornel::WorldTimeAPI>("WorldTimeAPI");
        auto& r = world->Add<Vornel::DailyRewards>("DailyRewards");
        world->AnswerTime(reply);
        world->Seconds(2.1);  // the first check
        return r;
    }
    // No store and no game: a first launch comes next.
    void Fresh() {
        world.reset();
        std::filesystem::remove_all(dir.path());
    }
    bool Claim(Vornel::DailyRewards& r) {
        if (!r.rewardReady) return false;
        r.GetDailyReward();
        return !r.rewardReady;
    }
};

TEST_F(DailyGiftDates, RepliesOutsideTheNetworkYearsAreRefusedLikeAMissingHeader) {
    const char* replies[] = {"Fri, 01 Jan 2100 10:00:00 GMT", "Mon, 01 Jan 1990 10:00:00 GMT",
                             "Fri, 31 Dec 9999 23:59:59 GMT", "Thu, 31 Dec 2019 23:59:59 GMT"};
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        auto& r = Launch(0, reply);
        EXPECT_FALSE(Vornel::WorldTimeAPI::instance().isTimeLoaded());
        EXPECT_EQ(r.GetTimeToNextReward(), "NO INTERNET");
        EXPECT_FALSE(world->prefs().HasKey("RewardTime"));
        EXPECT_TRUE(log.Contains("unusable date header"));
    }
    // The edges of the window are believed.
    for (const char* reply : {"Wed, 01 Jan 2020 00:00:00 GMT", "Thu, 31 Dec 2099 23:59:59 GMT"}) {
        SCOPED_TRACE(reply);
        Launch(0, reply);
        EXPECT_TRUE(Vornel::WorldTimeAPI::instance().isTimeLoaded());
    }
}

TEST_F(DailyGiftDates, AClaimIsNotRepeatedByMovingTheTimeZone) {
    struct Case {
        const char* name;
        int claimZone, nextZone;
    };
    const Case cases[] = {
        {"west to east", -12 * kHour, 14 * kHour},
        {"east to west", 14 * kHour, -12 * kHour},
        {"an hour on", 0, kHour},
        {"half hours", 5 * kHour + 30 * 60, -(3 * kHour + 30 * 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        auto& first = Launch(c.claimZone, "Thu, 24 Dec 2026 22:00:00 GMT");
        ASSERT_TRUE(Claim(first));
        // 44 s later by the network, in the other zone.
        auto& next = Launch(c.nextZone, "Thu, 24 Dec 2026 22:00:44 GMT");
        EXPECT_FALSE(next.rewardReady);
        EXPECT_FALSE(Claim(next));
        // Ready at 05:00 after the claim in the claim's zone.
        const DateTime claimLocal = DateTime::FromParts(2026, 12, 24, 22).AddSeconds(c.claimZone);
        EXPECT_EQ(next._nextRerewadDate, claimLocal.NextDayChange());
    }
}

TEST_F(DailyGiftDates, EveryStoredClaimReadsBackAsWritten) {
    struct Case {
        const char* reply;
        int zone;
        const char* stored;
    };
    const Case cases[] = {
        {"Thu, 24 Dec 2026 10:00:00 GMT", 0, "2026-12-24 10:00:00+00:00"},
        {"Thu, 24 Dec 2026 10:00:00 GMT", -12 * kHour, "2026-12-23 22:00:00-12:00"},
        {"Thu, 31 Dec 2099 23:59:00 GMT", 14 * kHour, "2100-01-01 13:59:00+14:00"},
        {"Wed, 01 Jan 2020 00:00:00 GMT", -(9 * kHour + 30 * 60), "2019-12-31 14:30:00-09:30"},
        {"Sun, 29 Feb 2032 04:59:00 GMT", 5 * kHour + 45 * 60, "2032-02-29 10:44:00+05:45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        Fresh();
        auto& r = Launch(c.zone, c.reply);
        const DateTime claimedAt = Vornel::WorldTimeAPI::instance().GetCurrentDateTime();
        ASSERT_TRUE(Claim(r));
        const std::string stored = world->prefs().GetString("RewardTime");
        EXPECT_EQ(stored.substr(0, 16), std::string(c.stored).substr(0, 16));  // the seconds follow the frames
        EXPECT_EQ(stored.substr(19), std::string(c.stored).substr(19));
        auto read = Vornel::ReadStoredDateTime("RewardTime");
        ASSERT_TRUE(read);
        EXPECT_EQ(read->local, claimedAt);
        EXPECT_EQ(read->utcOffsetSeconds, c.zone);
        EXPECT_EQ(read->ToString(), stored);
    }
}

TEST_F(DailyGiftDates, StoredClaimsOfOlderBuildsStillHold) {
    struct Case {
        const char* name;
        const char* stored;
        bool readyAt10;  // network time 2026-12-24 10:00 GMT, zone UTC
    };
    const Case cases[] = {
        {"this morning, without a zone", "2026-12-24 06:00:00", false},
        {"yesterday, without a zone", "2026-12-23 06:00:00", true},
        // A claim an older build stored from a reply dated far ahead: it counts as made now.
        {"in 2100", "2100-01-01 10:00:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        {
            MetaWorld before(dir.path());
            before.prefs().SetString("RewardTime", c.stored);
        }
        auto& r = Launch(0, "Thu, 24 Dec 2026 10:00:00 GMT");
        EXPECT_EQ(r.rewardReady, c.readyAt10);
        EXPECT_FALSE(world->prefs().HasKey("RewardTime.unreadable"));
        if (!c.readyAt10) {
            EXPECT_EQ(r._nextRerewadDate, DateTime::FromParts(2026, 12, 25, 5));
        }
    }
}

}  // namespace
