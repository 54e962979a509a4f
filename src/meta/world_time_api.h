#pragma once
// Network time: one HTTP GET per run of the game to a time source whose replies carry the standard
// `date` header, retried with growing pauses until it succeeds. From then on the current time is
// the network time plus the monotonic seconds since the reply, so the device clock never matters.
// The time is local: GMT plus the device's whole UTC offset.
//
// One copy lives for the whole process (it survives scene loads); a second copy removes itself.
#include "engine/core/object.h"
#include "framework/singleton.h"
#include "meta/date_time.h"

#include <optional>
#include <string>

namespace Vornel {

// Where the time comes from: a setting, so a test can point it at a server of its own.
class TimeSourceConfig final : public engine::Asset {
public:
    std::string API_URL = "https://deb.debian.org/";
    float requestTimeout = 10;  // seconds
};

class WorldTimeAPI final : public DontDestroySingleton<WorldTimeAPI> {
public:
    engine::Ref<TimeSourceConfig> source;  // absent: the defaults above

    // The live copy: the scene's, or a new object "WorldTimeAPI".
    static WorldTimeAPI& instance();
    bool isTimeLoaded() const { return isTimeLoaded_; }
    DateTime GetCurrentDateTime() const;
    // The offset from UTC the current time is in (the device's when the network answered).
    int UtcOffsetSeconds() const { return utcOffset_; }

    void Awake() override;

    // The local time an HTTP-date stands for, given the device's offset from UTC in seconds; none
    // for a date outside the network years (date_time.h).
    static std::optional<DateTime> ParseNetworkTime(const std::string& dateHeader, int utcOffsetSeconds);

private:
    engine::Routine RequestRoutine();
    double Monotonic() const;

    bool isTimeLoaded_ = false;
    // The network time (seconds since 0001-01-01) minus the monotonic seconds at the reply: the
    // current time is this plus the monotonic clock. Kept in fractions so no second is lost.
    double _currentDateTime = 0;
    int utcOffset_ = 0;
};

}  // namespace Vornel
