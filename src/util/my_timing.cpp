// My: delays, growth, random numbers, counters and per-frame interpolation.
#include "util/my.h"

#include <cstdint>

namespace Vornel {

using engine::GetRandom;

engine::Tween My::Wait(float time, std::function<void()> onComplete) {
    return engine::Tweens().DelayedCall(time, std::move(onComplete));
}

// The linear part is multiplied by the compound growth: start 10, add 5, multy 2 and level 3 give
// (3 * 5 + 10) * 8 = 200. Level 0 gives start.
float My::Cost(float start, float add, float multy, int level) {
    // The power in double, rounded once to float, as the tuning tables were calculated.
    float growth = static_cast<float>(std::pow(static_cast<double>(multy), static_cast<double>(level)));
    return (static_cast<float>(level) * add + start) * growth;
}

bool My::Rand(float Percentage) { return GetRandom().Value() < Percentage; }
float My::Ran(float min, float max) { return GetRandom().Range(min, max); }
float My::Ran(float max) { return GetRandom().Range(0.0f, max); }
int My::Ran(int min, int max) { return GetRandom().Range(min, max); }
int My::Ran(int max) { return GetRandom().Range(0, max); }
int My::RandomIndex(int n) { return GetRandom().Range(0, n); }

My::Vector3 My::RandomVector3() {
    float u1 = Ran(-1.0f, 1.0f);
    float u2 = Ran(-1.0f, 1.0f);
    float u3 = Ran(-1.0f, 1.0f);
    return engine::Normalized(Vector3(u1, u2, Ran(0.0f, u3)));
}

My::Vector3 My::RandomVector3(float Power) {
    // Separate statements fix the order of the draws. As constructor arguments the calls could run
    // in any order, and the same random sequence could give different vectors.
    float x = Ran(-1.0f, 1.0f);
    float y = Ran(-1.0f, 1.0f);
    float z = Ran(-1.0f, 1.0f);
    return engine::Normalized(Vector3(x, y, z)) * Power;
}

My::Vector3 My::RandomVector3(float XMin, float XMax, float YMin, float YMax, float ZMin, float ZMax) {
    float x = Ran(XMin, XMax);
    float y = Ran(YMin, YMax);
    float z = Ran(ZMin, ZMax);
    return {x, y, z};
}

My::Vector2 My::RandomVector2() {
    float x = Ran(-1.0f, 1.0f);
    float y = Ran(-1.0f, 1.0f);
    return engine::Normalized(Vector2(x, y));
}

My::Vector2 My::RandomVector2(float Power) { return RandomVector2() * Power; }

My::Vector2 My::RandomVector2(float XMin, float XMax, float YMin, float YMax) {
    float x = Ran(XMin, XMax);
    float y = Ran(YMin, YMax);
    return {x, y};
}

// Counts from 1, so n = 6 gives 8, and n of 2 or less gives 1. Unsigned sums wrap where int would
// overflow, which matters from n = 47 on.
int My::FibonacciNumber(int n) {
    uint32_t a = 1, b = 1;
    for (int i = 3; i <= n; ++i) {
        uint32_t c = a + b;
        a = b;
        b = c;
    }
    return static_cast<int>(b);
}

float My::Interpolate(float Target, float Start, float End, float TimeTo, bool Smooth) {
    float percent;
    return Interpolate(Target, Start, End, TimeTo, Smooth, percent);
}

// Advances Target by one frame and returns it, to be passed in again on the next frame. Percent
// reports progress before the step, or 1 if the step passes End. From 0 to 10 in 2 seconds, with
// deltaTime 0.1 and Target 4, Percent is 0.4 and the unsmoothed result 4.5.
float My::Interpolate(float Target, float Start, float End, float TimeTo, bool Smooth, float& Percent) {
    const float d = End - Start;
    if (d == 0.0f || !(TimeTo > 0.0f)) {  // nothing to travel, or no time to travel it in
        Percent = 1;
        return End;
    }
    const float dt = engine::GetTime().deltaTime;
    // Both tests follow the sign of d, so counting down from Start to a lower End works as well.
    auto beyondEnd = [&](float v) { return d > 0 ? v > End : v < End; };
    auto beforeStart = [&](float v) { return d > 0 ? v < Start : v > Start; };
    // A value outside the range restarts the travel, a hundredth of an unsmoothed step past Start.
    if (beyondEnd(Target) || beforeStart(Target)) Target = Start + d * dt / (TimeTo * 100.0f);
    const float p = (Target - Start) / d;
    Percent = p;
    if (Target != End) {
        float step = d * dt;
        // The speed factor rises with p to 2 at a quarter of the way and falls again after three
        // quarters. The floor of 0.27 is needed because at p = 0 the step would otherwise be zero
        // and the value would never leave Start.
        if (Smooth) step *= std::min({2.0f, std::max(0.27f, 8.0f * p), std::max(0.27f, 8.0f * (1.0f - p))});
        Target += step / TimeTo;
    }
    if (beyondEnd(Target)) {
        Target = End;
        Percent = 1;
    }
    return Target;
}

My::Vector2 My::Interpolate(Vector2 Target, Vector2 Start, Vector2 End, float TimeTo, bool Smooth) {
    // Each axis travels on its own, so one whose Start equals its End returns End at once while
    // the others go on.
    for (int i = 0; i < 2; ++i) Target[i] = Interpolate(Target[i], Start[i], End[i], TimeTo, Smooth);
    return Target;
}

My::Vector3 My::Interpolate(Vector3 Target, Vector3 Start, Vector3 End, float TimeTo, bool Smooth) {
    for (int i = 0; i < 3; ++i) Target[i] = Interpolate(Target[i], Start[i], End[i], TimeTo, Smooth);
    return Target;
}

My::Quaternion My::Interpolate(Quaternion Target, Quaternion Start, Quaternion End, float TimeTo, bool Smooth) {
    for (int i = 0; i < 4; ++i) Target[i] = Interpolate(Target[i], Start[i], End[i], TimeTo, Smooth);
    return Target;
}

}  // namespace Vornel
