// Stored date-times, HTTP-dates, the 05:00 day change and the time-left text.
#include "meta/date_time.h"
#include "meta/world_time_api.h"

#include <gtest/gtest.h>

using Vornel::DateTime;

// Checks the date-time conversions as plain functions, without an engine or a clock. Stored text
// goes out and back through ToString and Parse, HTTP-dates come in through ParseHttpDate and
// ParseNetworkTime, and NextDayChange and SpanText work on the results. Most tests run a table of
// cases, and the parsers report bad input by an empty result, so each result is tested before it
// is dereferenced.
TEST(DateTime, TheStoredFormReadsBackToTheSecondAndNothingElseReads) {
    for (DateTime t : {DateTime{}, DateTime::FromParts(2026, 12, 24, 4, 59, 59), DateTime::FromParts(2028, 2, 29, 23, 0, 1),
                       DateTime::FromParts(9999, 12, 31, 23, 59, 59)}) {
        auto back = DateTime::Parse(t.ToString());
        ASSERT_TRUE(back) << t.ToString();
        EXPECT_EQ(*back, t);
    }
    EXPECT_EQ(DateTime{}.ToString(), "0001-01-01 00:00:00");
    for (const char* bad : {"", "2026-12-24", "2026-12-24 04:59", "2026-13-01 00:00:00", "2027-02-29 00:00:00",
                            "2026-12-24 24:00:00", "2026-12-24T04:59:59", "12/24/2026 4:59:59 AM", "2026-12-24 04:59:5x"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(DateTime, HttpDatesInAllThreeFormsAreReadAsGmt) {
    // The two-digit year 94 has to become 1994, and the last form names no zone and pads its day
    // with a blank.
    const DateTime expected = DateTime::FromParts(1994, 11, 6, 8, 49, 37);
    for (const char* text : {"Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT", "Sun Nov  6 08:49:37 1994"}) {
        auto t = Vornel::ParseHttpDate(text);
        ASSERT_TRUE(t) << text;
        EXPECT_EQ(*t, expected) << text;
    }
    // A zone other than GMT, a day the month lacks and an hour of one digit each make the whole
    // text unreadable.
    for (const char* bad : {"", "garbage", "Sun, 06 Nov 1994 08:49:37 PST", "Sun, 31 Feb 1994 08:49:37 GMT",
                            "Sun, 06 Foo 1994 08:49:37 GMT", "Sun, 06 Nov 1994 8:49:37 GMT", "1994-11-06 08:49:37"})
        EXPECT_FALSE(Vornel::ParseHttpDate(bad)) << bad;
}

// Half hours count too, and a negative offset can move the date back: midnight less 3:30 is 20:30
// on the day before.
TEST(DateTime, TheNetworkTimeTakesTheWholeUtcOffset) {
    struct Case {
        int offsetSeconds;
        DateTime local;
    };
    const Case cases[] = {
        {0, DateTime::FromParts(2026, 12, 24, 0, 0, 0)},
        {5 * 3600 + 30 * 60, DateTime::FromParts(2026, 12, 24, 5, 30, 0)},  // +5:30: past the day change
        {-(3 * 3600 + 30 * 60), DateTime::FromParts(2026, 12, 23, 20, 30, 0)},
    };
    for (const auto& c : cases) {
        auto t = Vornel::WorldTimeAPI::ParseNetworkTime("Thu, 24 Dec 2026 00:00:00 GMT", c.offsetSeconds);
        ASSERT_TRUE(t);
        EXPECT_EQ(*t, c.local) << c.offsetSeconds;
    }
}

// The result is strictly later than the moment, so 05:00:00 gives the next day's 05:00, across a
// year's end as well.
TEST(DateTime, TheDayChangesAtTheFirstFiveOClockAfterAMoment) {
    struct Case {
        DateTime at;
        DateTime next;
    };
    const Case cases[] = {
        {DateTime::FromParts(2026, 12, 24, 4, 59, 59), DateTime::FromParts(2026, 12, 24, 5)},
        {DateTime::FromParts(2026, 12, 24, 5, 0, 0), DateTime::FromParts(2026, 12, 25, 5)},
        {DateTime::FromParts(2026, 12, 31, 23, 0, 0), DateTime::FromParts(2027, 1, 1, 5)},
        {DateTime{}, DateTime::FromParts(1, 1, 1, 5)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.at.NextDayChange(), c.next) << c.at.ToString();
}

TEST(DateTime, SpansShowHoursMinutesSecondsWithoutDaysOrLeadingZeros) {
    EXPECT_EQ(Vornel::SpanText(3 * 3600 + 5 * 60 + 9), "3:5:9");
    EXPECT_EQ(Vornel::SpanText(10 * 3600 + 7), "10:0:7");
    // Whole days are dropped: 86400 + 61 seconds leaves one minute and one second.
    EXPECT_EQ(Vornel::SpanText(86400 + 61), "0:1:1");
    // Division truncates towards zero, so each nonzero part of a negative span carries its own
    // sign.
    EXPECT_EQ(Vornel::SpanText(-61), "0:-1:-1");
}
