/*
 * Limits interleaved stereo in place with three ring buffers that share one position: wished
 * gains, held minima and delayed samples. They carry over between Process calls, so one stream's
 * blocks go through one Limiter in order.
 */
#include "engine/audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(int sampleRate, float ceiling, float lookaheadSeconds, float releaseSeconds)
    : ceiling_(ceiling),
      window_(std::max<size_t>(1, static_cast<size_t>(lookaheadSeconds * static_cast<float>(sampleRate)))),
      releaseStep_(1 - std::exp(-1 / std::max(1.0f, releaseSeconds * static_cast<float>(sampleRate)))),
      wishes_(window_, 1.0f),
      held_(window_, 1.0f),
      delay_(2 * window_, 0.0f),
      heldSum_(static_cast<double>(window_)) {}

void Limiter::Process(float* stereo, size_t frames) {
    for (size_t f = 0; f < frames; ++f, stereo += 2) {
        const float peak = std::max(std::abs(stereo[0]), std::abs(stereo[1]));
        // With a ceiling of 0.89, a peak of 1.78 wishes for 0.5.
        const float wish = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        recovering_ = std::min(wish, recovering_ + (1 - recovering_) * releaseStep_);
        wishes_[at_] = recovering_;
        const float held = *std::min_element(wishes_.begin(), wishes_.end());
        // A running sum replaces the value leaving the window, which spares adding up the whole
        // window per frame.
        heldSum_ += static_cast<double>(held) - static_cast<double>(held_[at_]);
        held_[at_] = held;
        const float gain = std::min(1.0f, static_cast<float>(heldSum_ / static_cast<double>(window_)));
        // The oldest frame of the window goes out; this one takes its place.
        const size_t out = (at_ + 1) % window_;
        // Stored before the read below, because with a window of 1 both use the same slot.
        delay_[2 * at_] = stereo[0];
        delay_[2 * at_ + 1] = stereo[1];
        stereo[0] = delay_[2 * out] * gain;
        stereo[1] = delay_[2 * out + 1] * gain;
        at_ = out;
    }
}

}  // namespace engine
