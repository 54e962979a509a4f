/*
 * Checks that a gradient blends colour and alpha from two separate key lists, holds the outer keys
 * beyond their ends and falls back to white when it has no keys.
 */
#include "engine/anim/gradient.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

Gradient Make(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas = {}) {
    Gradient g;
    g.colorKeys = std::move(colors);
    g.alphaKeys = std::move(alphas);
    return g;
}

TEST(GradientTest, BlendsBetweenTheKeysAroundT) {
    // Keys out of order on purpose: authored data need not be sorted.
    Gradient g = Make({{{0, 0, 1}, 1.0f}, {{1, 0, 0}, 0.0f}, {{0, 1, 0}, 0.5f}}, {{1, 0}, {0, 1}});
    struct Case {
        float t;
        Color expected;
    } cases[] = {
        {0.0f, {1, 0, 0, 1}},         {0.25f, {0.5f, 0.5f, 0, 0.75f}}, {0.5f, {0, 1, 0, 0.5f}},
        {0.75f, {0, 0.5f, 0.5f, 0.25f}}, {1.0f, {0, 0, 1, 0}},
        {-3.0f, {1, 0, 0, 1}},        {7.0f, {0, 0, 1, 0}},  // t is clamped
    };
    // At t 0.25 the colour is halfway from red at 0 to green at 0.5, while alpha, keyed only at 0
    // and 1, is 1 - 0.25 = 0.75.
    for (const Case& c : cases) {
        Color got = g.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.t;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.t;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.t;
        EXPECT_NEAR(got.a, c.expected.a, 1e-5f) << c.t;
    }
}

TEST(GradientTest, HoldsBeyondTheOuterKeysAndDefaultsWhenEmpty) {
    Gradient g = Make({{{1, 0, 0}, 0.3f}, {{0, 0, 1}, 0.6f}});
    // Beyond the outer keys the key's colour comes back unblended, so exact equality works;
    // without alpha keys, alpha is 1.
    EXPECT_EQ(g.Evaluate(0.1f), (Color{1, 0, 0, 1}));
    EXPECT_EQ(g.Evaluate(0.9f), (Color{0, 0, 1, 1}));
    EXPECT_EQ(Make({}).Evaluate(0.5f), Color::White());
    EXPECT_EQ(Make({{{0.2f, 0.4f, 0.6f, 0.1f}, 0.5f}}).Evaluate(0.0f), (Color{0.2f, 0.4f, 0.6f, 1}));  // colour keys carry no alpha
}

}  // namespace
