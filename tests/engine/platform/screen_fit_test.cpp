#include "engine/platform/screen.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(ScreenFit, KeepsTheScreensAspectCentredInTheDrawable) {
    struct Case {
        int drawableW, drawableH;
        ScreenFit expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960, 540, 960}},         // same aspect: fills it
        {1080, 1080, {236, 0, 608, 1080, 1080, 1080}},  // too wide: bars left and right
        {540, 1200, {0, 120, 540, 960, 540, 1200}},     // too tall: bars top and bottom
        {0, 0, {0, 0, 0, 0, 0, 0}},                     // minimised
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.drawableW) + "x" + std::to_string(c.drawableH));
        ScreenFit f = ScreenFit::Of(c.drawableW, c.drawableH, 1080, 1920);
        EXPECT_EQ(f.x, c.expected.x);
        EXPECT_EQ(f.y, c.expected.y);
        EXPECT_EQ(f.width, c.expected.width);
        EXPECT_EQ(f.height, c.expected.height);
    }
}

TEST(ScreenFit, MapsDrawablePointsTopLeftToScreenPixelsBottomLeft) {
    // A 540x1200 drawable shows the 1080x1920 screen at half size between 120-pixel bars.
    ScreenFit f = ScreenFit::Of(540, 1200, 1080, 1920);
    struct Case {
        Vector2 drawable, screen;
    };
    const Case cases[] = {
        {{0, 1080}, {0, 0}},         // bottom-left corner of the picture
        {{540, 120}, {1080, 1920}},  // top-right corner
        {{270, 600}, {540, 960}},    // centre
        {{100, 1000}, {200, 160}},   // low on the left is low y
        {{-50, 10}, {0, 1920}},      // off the picture: clamped to its edge
    };
    for (const Case& c : cases) {
        Vector2 s = f.DrawableToScreen(c.drawable, 1080, 1920);
        EXPECT_FLOAT_EQ(s.x, c.screen.x) << c.drawable.x << "," << c.drawable.y;
        EXPECT_FLOAT_EQ(s.y, c.screen.y) << c.drawable.x << "," << c.drawable.y;
    }
}

}  // namespace
