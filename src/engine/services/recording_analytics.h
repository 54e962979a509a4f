#pragma once
// Analytics kept in memory, for tests: every event as the service made it.
#include "engine/services/analytics.h"

#include <string>
#include <vector>

namespace engine {

class RecordingAnalytics final : public AnalyticsService {
public:
    RecordingAnalytics(const Time& time, const WallClock& clock) : AnalyticsService(time, clock) {}

    std::vector<AnalyticsEvent> events;

    // Installs a fresh recorder as the engine's analytics service.
    static RecordingAnalytics& InstallOn(Engine& engine);
    // The events with this name, in order.
    std::vector<AnalyticsEvent> Named(const std::string& name) const;

protected:
    void Record(const AnalyticsEvent& event) override { events.push_back(event); }
};

}  // namespace engine
