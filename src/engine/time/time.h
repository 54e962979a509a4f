#pragma once
#include <cstdint>

namespace engine {

// Game time is scaled by timeScale (0 stops it); real time is not.
struct Time {
    double time = 0;                   // game seconds since start-up
    double unscaledTime = 0;           // real seconds since start-up
    double realtimeSinceStartup = 0;   // same clock as unscaledTime, read by routines
    float deltaTime = 0;               // game seconds of this frame
    float unscaledDeltaTime = 0;       // real seconds of this frame
    double frameStep = 0;              // the same, unrounded: what a replay steps this frame by
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;              // game time of the last fixed step
    uint64_t frameCount = 0;
    // A frame after a stall or a return from the background counts at most this much real time.
    float maximumDeltaTime = 0.1f;
};

}  // namespace engine
