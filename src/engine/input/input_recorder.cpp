#include "engine/input/input_recorder.h"

#include <cstdio>

namespace engine {

void InputRecorder::Start(RecordingHeader header) {
    header_ = std::move(header);
    steps_.clear();
    events_.clear();
    recording_ = true;
}

void InputRecorder::BeginFrame(double step) {
    if (recording_) steps_.push_back(step);
}

void InputRecorder::Add(InputScriptEvent e) {
    if (!recording_ || steps_.empty()) return;
    events_.push_back({frames(), e.position, e.kind, e.key, e.hasPosition});
}

std::string InputRecorder::Text(std::string_view endReason) const {
    std::string out = FormatRecordingHeader(header_);
    size_t next = 0;  // the first event not written
    // The unscaled clock is these steps added up from 0, as the engine adds them.
    double now = 0;
    auto frameLine = [&](double step, int64_t count) {
        // Seventeen digits give the double back exactly.
        char line[64];
        if (count == 1) std::snprintf(line, sizeof line, "frame %.17g\n", step);
        else std::snprintf(line, sizeof line, "frame %.17g %lld\n", step, static_cast<long long>(count));
        out += line;
    };
    for (size_t f = 0; f < steps_.size();) {
        // A run of frames of one step and no events is one line.
        size_t run = f + 1;
        auto quiet = [&](size_t i) { return next >= events_.size() || events_[next].frame != static_cast<int64_t>(i + 1); };
        if (quiet(f))
            while (run < steps_.size() && steps_[run] == steps_[f] && quiet(run)) ++run;
        frameLine(steps_[f], static_cast<int64_t>(run - f));
        for (; f < run; ++f) now += steps_[f];
        for (; next < events_.size() && events_[next].frame == static_cast<int64_t>(f); ++next) {
            const Event& e = events_[next];
            InputScriptEvent line;
            line.time = now;
            line.kind = e.kind;
            line.position = e.position;
            line.hasPosition = e.hasPosition;
            line.key = e.key;
            out += FormatScriptEvent(line) + "\n";
        }
    }
    if (!endReason.empty()) out += "end " + std::string(endReason) + "\n";
    return out;
}

}  // namespace engine
