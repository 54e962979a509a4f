#pragma once
// What each frame of a run cost in wall time, for --frame-times: the benchmarks read the file to
// give medians and tails without the game itself keeping any statistics.
#include <chrono>
#include <string>
#include <vector>

namespace app {

class FrameTimes {
public:
    explicit FrameTimes(bool enabled) : enabled_(enabled) {}
    void Begin() {
        if (enabled_) start_ = std::chrono::steady_clock::now();
    }
    void End() {
        if (!enabled_) return;
        auto us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start_).count();
        micros_.push_back(static_cast<float>(us));
    }
    // One value a line, in frame order. False with a reason when the file cannot be written.
    bool Write(const std::string& file, std::string& error) const;

private:
    bool enabled_;
    std::chrono::steady_clock::time_point start_;
    std::vector<float> micros_;
};

}  // namespace app
