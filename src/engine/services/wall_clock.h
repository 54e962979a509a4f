#pragma once
// The wall clock: the device's UTC time, its offset from UTC, and a monotonic clock since start-up
// that keeps running while the app is in the background (the engine's real time is clamped after a
// stall, so it is no measure of how long the device was away). SystemWallClock reads the operating
// system; FakeWallClock lets a test set the device's time and offset, and move the device clock
// without moving the monotonic one.
#include "engine/core/engine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class WallClock : public EngineModule {
public:
    // The engine's clock; a SystemWallClock is installed on first use. Install another one (or call
    // Of) at start-up: installing adds an engine module.
    static WallClock& Of(Engine& engine);
    static WallClock& Install(Engine& engine, std::unique_ptr<WallClock> clock);

    // Milliseconds since 1970-01-01 00:00 UTC by the device's clock.
    virtual int64_t UtcMillis() const = 0;
    // Local time minus UTC, in seconds (+5:30 is 19800).
    virtual int UtcOffsetSeconds() const = 0;
    // Seconds since the clock was made; never goes back, whatever the device clock does.
    virtual double MonotonicSeconds() const = 0;
};

class SystemWallClock final : public WallClock {
public:
    SystemWallClock();
    int64_t UtcMillis() const override;
    int UtcOffsetSeconds() const override;
    double MonotonicSeconds() const override;

private:
    int64_t startNanos_;
};

// A device clock for tests. The monotonic clock is the engine's real time (so frames move it);
// the device's UTC time is `utcMillisAtStart` plus that, plus whatever the test moved it by.
class FakeWallClock final : public WallClock {
public:
    explicit FakeWallClock(const Time& time) : time_(time) {}
    static FakeWallClock& InstallOn(Engine& engine);

    int64_t utcMillisAtStart = 1767225600000;  // 2026-01-01 00:00:00 UTC
    int64_t deviceShiftMillis = 0;             // the player moving the device clock
    int utcOffsetSeconds = 0;

    int64_t UtcMillis() const override;
    int UtcOffsetSeconds() const override { return utcOffsetSeconds; }
    double MonotonicSeconds() const override { return time_.realtimeSinceStartup; }

private:
    const Time& time_;
};

// UTC as ISO 8601 with milliseconds: 2026-01-01T00:00:00.000Z.
std::string IsoUtc(int64_t utcMillis);

}  // namespace engine
