#pragma once
// The last stage of the mix: a look-ahead peak limiter, so however many sounds pile up the output
// never passes its ceiling, and a loud moment is turned down smoothly instead of clipped.
//
// Every frame asks for the gain that would bring its louder side down to the ceiling (1 when it is
// below). That wish recovers towards 1 no faster than the release allows, is held for the look-ahead
// window (the least wish of the last `window` frames), and the held curve is averaged over the same
// window. Each value in a frame's average is at or below the wish of the frame `window - 1` earlier,
// so that frame, played out with it, stays under the ceiling; and the gain bends down over the
// window rather than jumping. The cost is a delay of `window - 1` frames (a millisecond).
#include <cstddef>
#include <vector>

namespace engine {

class Limiter {
public:
    explicit Limiter(int sampleRate, float ceiling = 0.89f, float lookaheadSeconds = 0.001f,
                     float releaseSeconds = 0.08f);
    // Limits interleaved stereo `frames` in place (each comes out `window - 1` frames later).
    void Process(float* stereo, size_t frames);
    float ceiling() const { return ceiling_; }
    float gain() const { return static_cast<float>(heldSum_ / static_cast<double>(window_)); }

private:
    float ceiling_;
    size_t window_;
    float releaseStep_;        // how far a wish climbs back towards 1 a frame
    float recovering_ = 1;     // the last frame's wish after the release
    std::vector<float> wishes_;  // the last `window` wishes
    std::vector<float> held_;    // the last `window` held values, averaged
    std::vector<float> delay_;   // the last `window` frames, stereo
    double heldSum_;
    size_t at_ = 0;
};

}  // namespace engine
