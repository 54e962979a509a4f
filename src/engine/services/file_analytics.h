#pragma once
// Analytics appended as JSON lines to <data dir>/analytics.jsonl, one line per event, flushed at
// once so a crash keeps everything reported before it. The file is opened on the first event; when
// it cannot be opened one error is logged and events are dropped from then on.
#include "engine/services/analytics.h"

#include <cstdio>
#include <filesystem>

namespace engine {

class FileAnalytics final : public AnalyticsService {
public:
    FileAnalytics(const Time& time, const WallClock& clock, std::filesystem::path dataDir);
    ~FileAnalytics() override;

    const std::filesystem::path& file() const { return file_; }

protected:
    void Record(const AnalyticsEvent& event) override;

private:
    std::filesystem::path file_;
    std::FILE* out_ = nullptr;
    bool failed_ = false;
};

}  // namespace engine
