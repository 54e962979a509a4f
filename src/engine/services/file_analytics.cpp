/*
 * Appends each event as a JSON line to a file that the first Record opens and the destructor
 * closes; a failed open sets failed_, which turns later calls into no-ops.
 */
#include "engine/services/file_analytics.h"

#include "engine/log/log.h"

#include <system_error>

namespace engine {

FileAnalytics::FileAnalytics(const Time& time, const WallClock& clock, std::filesystem::path dataDir)
    : AnalyticsService(time, clock), file_(std::move(dataDir) / "analytics.jsonl") {}

FileAnalytics::~FileAnalytics() {
    if (out_) std::fclose(out_);
}

void FileAnalytics::Record(const AnalyticsEvent& event) {
    if (failed_) return;
    if (!out_) {
        std::error_code ec;
        // ec is not checked: if the directory could not be made, fopen fails below and that is
        // what gets reported.
        std::filesystem::create_directories(file_.parent_path(), ec);
        out_ = std::fopen(file_.c_str(), "a");
        if (!out_) {
            failed_ = true;
            log::Error("analytics: cannot open " + file_.string() + "; events are not kept");
            return;
        }
    }
    std::string line = AnalyticsLine(event);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fflush(out_);
}

}  // namespace engine
