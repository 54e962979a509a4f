/*
 * Turns date text and calendar parts into one count of seconds since 0001-01-01, and back again.
 * The parsers check the layout with Digits and TimeOfDay, then hand the numbers to Make, which has
 * Valid refuse impossible dates before FromParts does the arithmetic. ZonedDateTime leaves its
 * first 19 characters to DateTime and handles the offset itself. Splitting a count into day and
 * time of day relies on it not being negative.
 */
#include "meta/date_time.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace Vornel {

namespace {

using namespace std::chrono;

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = 719162;

// The calendar check knows month lengths and leap years, so 2023-02-29 is refused. Month 0, which
// MonthOf gives for an unknown name, fails here too, and so does a leap second such as 23:59:60.
bool Valid(int y, int mo, int d, int h, int mi, int s) {
    if (y < 1 || y > 9999 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return false;
    return year_month_day{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))}.ok();
}

// 0001-01-01 gives 0 and 1970-01-01 gives 719162.
int64_t DaysFromCivil(int y, int mo, int d) {
    sys_days days{year_month_day{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))}};
    return days.time_since_epoch().count() + kUnixEpochDays;
}

// Reads exactly `n` digits; a sign or a space fails. The range test comes first so that no index
// runs past the text, and `out` is only meaningful when the result is true.
bool Digits(std::string_view s, size_t at, size_t n, int& out) {
    if (at + n > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

int MonthOf(std::string_view name) {
    static constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (size_t i = 0; i < kMonths.size(); ++i)
        if (kMonths[i] == name) return static_cast<int>(i) + 1;
    return 0;
}

bool DayName(std::string_view s) {
    static constexpr std::array<std::string_view, 7> kDays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (auto d : kDays)
        if (s == d) return true;
    return false;
}

// "HH:MM:SS" at `at`.
bool TimeOfDay(std::string_view s, size_t at, int& h, int& mi, int& sec) {
    // The length test must stay first, as it keeps the fixed indexes inside the text. Ranges are
    // left to Valid, so 25:00:00 passes here.
    return at + 8 <= s.size() && Digits(s, at, 2, h) && s[at + 2] == ':' && Digits(s, at + 3, 2, mi) &&
           s[at + 5] == ':' && Digits(s, at + 6, 2, sec);
}

std::optional<DateTime> Make(int y, int mo, int d, int h, int mi, int s) {
    if (!Valid(y, mo, d, h, mi, s)) return std::nullopt;
    return DateTime::FromParts(y, mo, d, h, mi, s);
}

}  // namespace

// Nothing is checked here, which is why the parsers go through Make. 0001-01-02 01:00:00 gives 1 *
// 86400 + 3600 = 90000.
DateTime DateTime::FromParts(int y, int mo, int d, int h, int mi, int s) {
    return {DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s};
}

DateTime DateTime::FromUnix(int64_t unixSeconds) { return {unixSeconds + kUnixEpochDays * 86400}; }

int DateTime::Hour() const { return static_cast<int>((seconds % 86400) / 3600); }

int DateTime::Year() const {
    return static_cast<int>(year_month_day{sys_days{std::chrono::days{seconds / 86400 - kUnixEpochDays}}}.year());
}

bool InNetworkYears(DateTime t) { return t.Year() >= kFirstNetworkYear && t.Year() <= kLastNetworkYear; }

std::string ZonedDateTime::ToString() const {
    std::string text = local.ToString();
    // A missing offset writes nothing while an offset of 0 writes +00:00, so Parse can tell the
    // two apart.
    if (!utcOffsetSeconds) return text;
    // The sign is written separately, so the split works on the absolute value: -12600 seconds is
    // 210 minutes, written -03:30.
    const int minutes = std::abs(*utcOffsetSeconds) / 60;
    char zone[16];
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", *utcOffsetSeconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text + zone;
}

std::optional<ZonedDateTime> ZonedDateTime::Parse(std::string_view t) {
    constexpr size_t kLocal = 19;
    auto local = DateTime::Parse(t.substr(0, std::min(t.size(), kLocal)));
    if (!local) return std::nullopt;
    if (t.size() == kLocal) return ZonedDateTime{*local, std::nullopt};
    int h, mi;
    // Offsets run from -12:00 to +14:00 on Earth; a little room either side for odd ones.
    if (t.size() != kLocal + 6 || (t[kLocal] != '+' && t[kLocal] != '-') || !Digits(t, kLocal + 1, 2, h) ||
        t[kLocal + 3] != ':' || !Digits(t, kLocal + 4, 2, mi) || h > 18 || mi > 59)
        return std::nullopt;
    const int offset = (h * 3600 + mi * 60) * (t[kLocal] == '-' ? -1 : 1);
    return ZonedDateTime{*local, offset};
}

DateTime DateTime::Date() const { return {seconds - seconds % 86400}; }

DateTime DateTime::NextDayChange() const {
    DateTime five{Date().seconds + 5 * 3600};
    // 04:59:59 gives 05:00 of the same day, 05:00:00 that of the next.
    return Hour() >= 5 ? five.AddDays(1) : five;
}

std::string DateTime::ToString() const {
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    year_month_day ymd{sys_days{std::chrono::days{days - kUnixEpochDays}}};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(rest / 3600),
                  static_cast<int>(rest % 3600 / 60), static_cast<int>(rest % 60));
    return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view t) {
    int y, mo, d, h, mi, s;
    // The size is tested first so that the indexes after it are in range.
    if (t.size() != 19 || !Digits(t, 0, 4, y) || t[4] != '-' || !Digits(t, 5, 2, mo) || t[7] != '-' ||
        !Digits(t, 8, 2, d) || t[10] != ' ' || !TimeOfDay(t, 11, h, mi, s))
        return std::nullopt;
    return Make(y, mo, d, h, mi, s);
}

// 90061 seconds gives 1:1:1 with the whole day dropped, and -3661 gives -1:-1:-1.
std::string SpanText(int64_t span) {
    int64_t withinDay = span % 86400;  // keeps the sign of the span
    return std::to_string(withinDay / 3600) + ":" + std::to_string(withinDay % 3600 / 60) + ":" +
           std::to_string(withinDay % 60);
}

// Tries the three layouts in turn, told apart mainly by length. The weekday is never compared with
// the date.
std::optional<DateTime> ParseHttpDate(std::string_view t) {
    int y, d, h, mi, s;
    // IMF-fixdate: "Sun, 06 Nov 1994 08:49:37 GMT"
    if (t.size() == 29 && DayName(t.substr(0, 3)) && t.substr(3, 2) == ", " && Digits(t, 5, 2, d) && t[7] == ' ' &&
        t[11] == ' ' && Digits(t, 12, 4, y) && t[16] == ' ' && TimeOfDay(t, 17, h, mi, s) && t.substr(25) == " GMT")
        return Make(y, MonthOf(t.substr(8, 3)), d, h, mi, s);
    // asctime: "Sun Nov  6 08:49:37 1994"
    if (t.size() == 24 && DayName(t.substr(0, 3)) && t[3] == ' ' && t[7] == ' ' && t[10] == ' ' &&
        TimeOfDay(t, 11, h, mi, s) && t[19] == ' ' && Digits(t, 20, 4, y)) {
        int day = 0;
        // A one-digit day is padded with a space, so it is read from index 9 alone, otherwise from
        // 8 and 9.
        if (t[8] == ' ' ? Digits(t, 9, 1, day) : Digits(t, 8, 2, day)) return Make(y, MonthOf(t.substr(4, 3)), day, h, mi, s);
        return std::nullopt;
    }
    // RFC 850: "Sunday, 06-Nov-94 08:49:37 GMT"; two-digit years below 70 are this century.
    auto comma = t.find(", ");
    // The shortest weekday names have six letters, and the text after the comma and space is 22
    // characters long, hence comma + 24.
    if (comma != std::string_view::npos && comma >= 6 && t.size() == comma + 24) {
        size_t at = comma + 2;
        int yy;
        if (Digits(t, at, 2, d) && t[at + 2] == '-' && t[at + 6] == '-' && Digits(t, at + 7, 2, yy) &&
            t[at + 9] == ' ' && TimeOfDay(t, at + 10, h, mi, s) && t.substr(at + 18) == " GMT")
            return Make(yy < 70 ? 2000 + yy : 1900 + yy, MonthOf(t.substr(at + 3, 3)), d, h, mi, s);
    }
    return std::nullopt;
}

}  // namespace Vornel
