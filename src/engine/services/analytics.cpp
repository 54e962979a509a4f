/*
 * Turns custom events and level progression reports into AnalyticsEvent records for the service
 * the engine holds. The reporting calls go through Report, which checks the handle, stamps both
 * times and passes the event to the virtual Record. AnalyticsLine stands apart from that path and
 * renders an event as one line of JSON.
 */
#include "engine/services/analytics.h"

#include "engine/log/log.h"
#include "engine/services/file_analytics.h"
#include "engine/storage/preferences.h"

#include <nlohmann/json.hpp>


namespace engine {

AnalyticsService& AnalyticsService::Of(Engine& engine) {
    if (auto* s = engine.GetModule<AnalyticsService>()) return *s;
    const auto& dir = engine.settings().dataDir;
    return Install(engine, std::make_unique<FileAnalytics>(engine.time(), WallClock::Of(engine),
                                                           dir.empty() ? DefaultDataDir() : dir));
}

AnalyticsService& AnalyticsService::Install(Engine& engine, std::unique_ptr<AnalyticsService> service) {
    return *engine.AddModule<AnalyticsService>(std::move(service));
}

void AnalyticsService::CustomEvent(const std::string& name, const AnalyticsData& data) {
    Report(AnalyticsKind::Custom, name.c_str(), {}, data);
}

// Pre-increment makes the first id 1, so no handle made here has the invalid id 0. Asking twice
// for level 3 gives {3, 1} and then {3, 2}.
LevelHandle AnalyticsService::GetLevel(int level) {
    return {level, ++lastHandle_};
}

void AnalyticsService::ProgressionStart(const LevelHandle& handle, const AnalyticsData& data) {
    Report(AnalyticsKind::ProgressionStart, "progression_start", handle, data);
}
void AnalyticsService::ProgressionComplete(const LevelHandle& handle, const AnalyticsData& data) {
    Report(AnalyticsKind::ProgressionComplete, "progression_complete", handle, data);
}
void AnalyticsService::ProgressionFailed(const LevelHandle& handle, const AnalyticsData& data) {
    Report(AnalyticsKind::ProgressionFailed, "progression_failed", handle, data);
}

void AnalyticsService::Report(AnalyticsKind kind, const char* name, const LevelHandle& handle,
                              const AnalyticsData& data) {
    // Custom events arrive with an empty handle, whose id is 0, so they are exempt from this
    // check.
    if (kind != AnalyticsKind::Custom && !handle.IsValid()) {
        log::Warning(std::string("analytics: ") + name + " without a level handle is dropped");
        return;
    }
    AnalyticsEvent e;
    e.kind = kind;
    e.name = name;
    e.handle = handle;
    e.data = data;
    e.gameTime = time_.time;
    e.wallTime = IsoUtc(clock_.UtcMillis());
    Record(e);
}

std::string AnalyticsLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json j;
    j["name"] = event.name;
    if (event.kind != AnalyticsKind::Custom) j["level"] = event.handle.level;
    // A reference into j, good only until another key is added, since ordered_json keeps its
    // members in a vector that may reallocate. The loop has to finish before gameTime is set. A
    // repeated name keeps its first position and takes the last value.
    auto& params = j["params"] = nlohmann::ordered_json::object();
    for (const auto& [k, v] : event.data) params[k] = v;
    j["gameTime"] = event.gameTime;
    j["wallTime"] = event.wallTime;
    return j.dump();
}

}  // namespace engine
