/*
 * Keeps events in a vector and finds them by name; Named copies its matches, so later events do
 * not change a list already returned.
 */
#include "engine/services/recording_analytics.h"

namespace engine {

RecordingAnalytics& RecordingAnalytics::InstallOn(Engine& engine) {
    return static_cast<RecordingAnalytics&>(
        Install(engine, std::make_unique<RecordingAnalytics>(engine.time(), WallClock::Of(engine))));
}

std::vector<AnalyticsEvent> RecordingAnalytics::Named(const std::string& name) const {
    std::vector<AnalyticsEvent> out;
    for (const auto& e : events)
        if (e.name == name) out.push_back(e);
    return out;
}

}  // namespace engine
