#pragma once
// Local date-times of the meta modules, to the second: seconds since 0001-01-01 00:00:00 (so the
// zero value is the minimum date-time). No time zone is attached; the network time is turned into
// local time once, when it arrives.
//
// Stored form: "YYYY-MM-DD HH:MM:SS", which reads back exactly what was written.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vornel {

struct DateTime {
    int64_t seconds = 0;  // since 0001-01-01 00:00:00

    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // A date-time from Unix time (seconds since 1970-01-01 00:00:00).
    static DateTime FromUnix(int64_t unixSeconds);
    int Hour() const;
    int Year() const;
    // Midnight of the same calendar day.
    DateTime Date() const;
    DateTime AddSeconds(double s) const { return {seconds + static_cast<int64_t>(s)}; }
    DateTime AddDays(int days) const { return {seconds + int64_t{86400} * days}; }
    // The first 05:00 after this moment (a moment at 05:00 exactly or later gives the next day's).
    DateTime NextDayChange() const;

    std::string ToString() const;
    // Only the stored form; anything else (or an impossible date) is nullopt.
    static std::optional<DateTime> Parse(std::string_view text);

    auto operator<=>(const DateTime&) const = default;
};

// A local date-time with the offset from UTC of the zone it was read in, so that the instant it
// stands for stays put when the device's time zone changes afterwards.
//
// Stored form: "YYYY-MM-DD HH:MM:SS+HH:MM" (or -HH:MM). DateTime's own form, which older builds
// stored, reads with no offset: the caller takes the zone of today's network time for it.
struct ZonedDateTime {
    DateTime local;
    std::optional<int> utcOffsetSeconds;

    // Seconds of the instant on DateTime's scale, read as UTC; `assumedOffset` stands in for an
    // offset that was not stored.
    int64_t UtcSeconds(int assumedOffset) const { return local.seconds - utcOffsetSeconds.value_or(assumedOffset); }
    std::string ToString() const;
    static std::optional<ZonedDateTime> Parse(std::string_view text);
};

// Network dates outside these years come from a wrong clock at the other end and are refused like
// a missing header: one far ahead would lock the daily gift for years, one far back would free it
// twice in a day. Every date inside writes in the stored form and reads back.
inline constexpr int kFirstNetworkYear = 2020;
inline constexpr int kLastNetworkYear = 2099;
bool InNetworkYears(DateTime t);

// hours + ":" + minutes + ":" + seconds of a span, each a plain integer (negative spans give
// negative parts; whole days are not shown).
std::string SpanText(int64_t spanSeconds);

// An HTTP-date (IMF-fixdate, or one of the two obsolete forms a recipient must accept) as UTC.
std::optional<DateTime> ParseHttpDate(std::string_view text);

}  // namespace Vornel
