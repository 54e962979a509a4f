#pragma once
// The analytics service: custom events with name/value data, and level progression reports made on
// a level handle. The game reaches it through AnalyticsService::Of(engine); what happens to an event
// is the implementation's business: FileAnalytics appends JSON lines under the data dir,
// RecordingAnalytics keeps them in memory for tests.
//
// Every report becomes one AnalyticsEvent carrying the engine's game time and the wall clock at the
// moment it is made, so each implementation sees exactly what the others would.
#include "engine/core/engine.h"
#include "engine/services/wall_clock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Name/value pairs in the order they were added.
using AnalyticsData = std::vector<std::pair<std::string, std::string>>;

// A level whose progression is being reported. `id` tells two handles of one level apart;
// 0 is no handle at all.
struct LevelHandle {
    int level = 0;
    uint64_t id = 0;
    bool IsValid() const { return id != 0; }
};

enum class AnalyticsKind { Custom, ProgressionStart, ProgressionComplete, ProgressionFailed };

struct AnalyticsEvent {
    AnalyticsKind kind = AnalyticsKind::Custom;
    std::string name;    // the custom event's name, or progression_start / _complete / _failed
    LevelHandle handle;  // progression reports only
    AnalyticsData data;
    double gameTime = 0;
    std::string wallTime;  // UTC, ISO 8601 with milliseconds
};

class AnalyticsService : public EngineModule {
public:
    // The engine's service; a FileAnalytics under the data dir is installed on first use.
    static AnalyticsService& Of(Engine& engine);
    // Makes `service` the engine's analytics service from now on.
    static AnalyticsService& Install(Engine& engine, std::unique_ptr<AnalyticsService> service);

    void CustomEvent(const std::string& name, const AnalyticsData& data = {});
    // A fresh handle for the level number.
    LevelHandle GetLevel(int level);
    // A report on an invalid handle is dropped with a warning: there is no level to report on.
    void ProgressionStart(const LevelHandle& handle, const AnalyticsData& data);
    void ProgressionComplete(const LevelHandle& handle, const AnalyticsData& data);
    void ProgressionFailed(const LevelHandle& handle, const AnalyticsData& data);

protected:
    AnalyticsService(const Time& time, const WallClock& clock) : time_(time), clock_(clock) {}
    virtual void Record(const AnalyticsEvent& event) = 0;

private:
    void Report(AnalyticsKind kind, const char* name, const LevelHandle& handle, const AnalyticsData& data);
    const Time& time_;
    const WallClock& clock_;
    uint64_t lastHandle_ = 0;
};

// The JSON form of one event, as FileAnalytics writes it on one line:
// {"name": ..., "level": n (progression only), "params": {...}, "gameTime": s, "wallTime": "..."}
std::string AnalyticsLine(const AnalyticsEvent& event);

}  // namespace engine
