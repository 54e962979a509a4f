/*
 * Supplies UTC time, the local offset and a monotonic time, either from the system clocks or from
 * a fake driven by engine time, and formats UTC milliseconds as text. Of returns the clock the
 * engine holds and adds a SystemWallClock when there is none.
 */
#include "engine/services/wall_clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
int64_t SteadyNanos() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

WallClock& WallClock::Of(Engine& engine) {
    if (auto* c = engine.GetModule<WallClock>()) return *c;
    return Install(engine, std::make_unique<SystemWallClock>());
}

WallClock& WallClock::Install(Engine& engine, std::unique_ptr<WallClock> clock) {
    return *engine.AddModule<WallClock>(std::move(clock));
}

// The reading taken here is the zero point of MonotonicSeconds.
SystemWallClock::SystemWallClock() : startNanos_(SteadyNanos()) {}

int64_t SystemWallClock::UtcMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemWallClock::UtcOffsetSeconds() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff includes any daylight saving in force now, so the offset can change while the app
    // runs.
    return static_cast<int>(local.tm_gmtoff);
}

double SystemWallClock::MonotonicSeconds() const {
    return static_cast<double>(SteadyNanos() - startNanos_) * 1e-9;
}

FakeWallClock& FakeWallClock::InstallOn(Engine& engine) {
    return static_cast<FakeWallClock&>(Install(engine, std::make_unique<FakeWallClock>(engine.time())));
}

int64_t FakeWallClock::UtcMillis() const {
    // After 1.5 s of real time and a shift of 60000, this is utcMillisAtStart + 61500;
    // MonotonicSeconds ignores the shift.
    return utcMillisAtStart + static_cast<int64_t>(time_.realtimeSinceStartup * 1000.0) + deviceShiftMillis;
}

std::string IsoUtc(int64_t utcMillis) {
    int64_t secs = utcMillis / 1000;
    int64_t ms = utcMillis % 1000;
    // Division truncates toward zero, so times before 1970 leave a negative remainder. For -1,
    // secs 0 and ms -1 become -1 and 999, printed as 1969-12-31T23:59:59.999Z.
    if (ms < 0) {
        ms += 1000;
        --secs;
    }
    std::time_t t = static_cast<std::time_t>(secs);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms));
    return buf;
}

}  // namespace engine
