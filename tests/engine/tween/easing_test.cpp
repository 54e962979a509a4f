#include "engine/tween/easing.h"

#include <gtest/gtest.h>

#include <string>

using engine::Ease;
using engine::Evaluate;

namespace {

std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    for (int i = 0; i <= static_cast<int>(engine::kLastEase); ++i) all.push_back(static_cast<Ease>(i));
    return all;
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : AllEases()) {
        SCOPED_TRACE(std::string(engine::EaseName(e)));
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        // Progress outside [0, 1] is clamped, so a late step never overshoots the end value.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
    }
}

// Each family's In, Out and InOut are the same curve mirrored: In(t) = 1 - Out(1 - t), and InOut
// is In squeezed into the first half (back and elastic widen their InOut swing, so only the middle
// holds there). A wrong sign or constant in one of them breaks the mirror.
TEST(Easing, InOutAndInOutOfAFamilyMirrorEachOther) {
    const struct {
        Ease in, out, inOut;
        bool squeezed;
    } families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
    };
    for (const auto& f : families) {
        SCOPED_TRACE(std::string(engine::EaseName(f.in)));
        for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
            EXPECT_NEAR(Evaluate(f.in, t), 1.0f - Evaluate(f.out, 1.0f - t), 2e-4f) << "t=" << t;
        }
        EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-4f);
        if (f.squeezed) {
            EXPECT_NEAR(Evaluate(f.inOut, 0.25f), Evaluate(f.in, 0.5f) / 2.0f, 2e-3f);
        }
    }
}

TEST(Easing, KnownValues) {
    const struct {
        Ease ease;
        float t, value;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},  {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutQuart, 0.5f, 0.9375f}, {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.value, 1e-5f) << engine::EaseName(c.ease);
    // Back overshoots the end by about 10 %; elastic swings past it.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.6f), 1.05f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.0f);
}

}  // namespace
