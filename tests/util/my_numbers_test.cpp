// The helper library's pure functions: growth, counters, formatting and list extremes.
#include "util/my.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Vornel::My;

namespace {

// The expected values follow (start + add * level) * multy ^ level. A row that fails prints its
// four inputs, since the loop gives the assertion no row number.
TEST(MyCost, GrowsLinearlyTimesGeometricallyInSinglePrecision) {
    const struct {
        float start, add, multy;
        int level;
        float expected;
    } cases[] = {
        {5, 2, 1.5f, 0, 5},          // level 0 is the start value
        {5, 2, 1.5f, 2, 20.25f},     // 9 x 2.25
        {1, 1, 2, 3, 32},            // 4 x 8
        {0, 5, 1, 4, 20},            // no growth rate: linear
        {100, 0, 0.5f, 1, 50},       // shrinking
        {5, 2, 1.5f, -1, 2},         // 3 / 1.5
        {1, 0, 1.1f, 10, 2.5937431f},  // the power of the float 1.1f, a little above 1.1 ^ 10
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(My::Cost(c.start, c.add, c.multy, c.level), c.expected)
            << c.start << " " << c.add << " " << c.multy << " " << c.level;
}

// PlusClamp adds one while the target is below the clamp and otherwise returns 0, so the clamp
// itself is reached: 1 of 2 gives 2, then 2 gives 0. MinusClamp subtracts one while the target is
// above 0 and otherwise returns the clamp, so 0 and -1 both give 5 when the clamp is 5.
TEST(MyCounters, PlusAndMinusClampWrap) {
    const struct {
        int target, clamp, plus, minus;
    } ints[] = {{1, 2, 2, 0}, {2, 2, 0, 1}, {3, 2, 0, 2}, {0, 5, 1, 5}, {-1, 5, 0, 5}, {0, 0, 0, 0}};
    for (const auto& c : ints) {
        EXPECT_EQ(My::PlusClamp(c.target, c.clamp), c.plus) << c.target << "/" << c.clamp;
        EXPECT_EQ(My::MinusClamp(c.target, c.clamp), c.minus) << c.target << "/" << c.clamp;
    }
    // The float forms compare before they step, so a fractional target can pass the bound: 1.99 is
    // still below 2 and gives 2.99, and 0.5 is still above 0 and gives -0.5. Callers who need the
    // result kept in range must use whole numbers.
    const struct {
        float target, clamp, plus, minus;
    } floats[] = {{1.5f, 2, 2.5f, 0.5f}, {2, 2, 0, 1}, {1.99f, 2, 2.99f, 0.99f}, {0, 5, 1, 5}, {0.5f, 5, 1.5f, -0.5f}};
    for (const auto& c : floats) {
        EXPECT_FLOAT_EQ(My::PlusClamp(c.target, c.clamp), c.plus) << c.target << "/" << c.clamp;
        EXPECT_FLOAT_EQ(My::MinusClamp(c.target, c.clamp), c.minus) << c.target << "/" << c.clamp;
    }
}

// Everything up to 2 gives 1, negative numbers included. Position 46 is the last whose value fits
// a 32-bit int; the next would be 2971215073.
TEST(MyFibonacci, CountsFromOneOneAndNeverOverflows) {
    const struct {
        int n, value;
    } cases[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 1}, {3, 2}, {10, 55}, {20, 6765}, {46, 1836311903}};
    for (const auto& c : cases) EXPECT_EQ(My::FibonacciNumber(c.n), c.value) << c.n;
    // The result is not compared, so this line checks just that the call returns; a build with an
    // undefined-behaviour sanitizer also checks the additions.
    My::FibonacciNumber(100);  // past the int range: wraps, no undefined overflow
}

// The one-unit minimum keeps a count from stalling near its end. With t = 0.03 a gap of 16 moves
// 0.48, which rounds to nothing, so without the minimum the text would stay short of the count for
// good.
TEST(MyScoreLerp, StepsTheShownIntegerAtLeastOneUnitTowardsTheCount) {
    const struct {
        const char* shown;
        float count, t;
        const char* written;
    } cases[] = {
        {"10", 11, 0.03f, "11"},    // 10.03 rounds back to 10: one step up instead
        {"10", 1000, 0.03f, "40"},  // 10 + 29.7
        {"40", 40, 0.03f, "40"},    // arrived: stays
        {"100", 0, 0.03f, "97"},
        {"10", 9, 0.03f, "9"},      // one step down
        {"0", 5, 0.5f, "2"},        // 2.5: ties go to the even neighbour
        {"0", 7, 0.5f, "4"},        // 3.5
        {"0", 10, 2, "10"},         // t is clamped to 1
        {"5", 10, -1, "6"},         // and to 0, which still moves one unit
        {"", 10, 0.5f, "5"},        // no integer shown: counts from 0
        {"-20", 0, 0.5f, "-10"},
    };
    for (const auto& c : cases) {
        // ScoreLerp writes into the string it is given, so each row works on its own copy and
        // c.shown stays intact for the failure message.
        std::string text = c.shown;
        EXPECT_EQ(My::ScoreLerp(text, c.count, c.t), c.written) << c.shown << " -> " << c.count;
        // The new number must arrive both ways, as the return value and in the caller's string.
        EXPECT_EQ(text, c.written);
    }
}

// The switch to a suffix comes at 990, not at 1000. Below 100 units the one decimal is cut, not
// rounded: 990 is 0.99k and shows 0.9k, and 99999 shows 99.9k. From 100 units on the number is
// rounded to a whole, so 100.5k shows 101k. Plain numbers round halves away from zero, as 2.5 and
// -4.5 show.
TEST(MyScoreShow, ShortensWithSuffixes) {
    const struct {
        double score;
        const char* text;
    } cases[] = {
        {0, "0"},           {989, "989"},      {990, "0.9k"},    {1234, "1.2k"},       {12345, "12.3k"},
        {125000, "125k"},   {2500000, "2.5M"}, {5000, "5k"},     {99999, "99.9k"},     {100500, "101k"},
        {1e15, "1aa"},      {12.7, "13"},      {2.5, "3"},       {-4.5, "-5"},
    };
    for (const auto& c : cases) EXPECT_EQ(My::ScoreShow(c.score), c.text) << c.score;
    // Float and int arguments must give the same texts as the double of the same value.
    EXPECT_EQ(My::ScoreShow(1234.0f), "1.2k");
    EXPECT_EQ(My::ScoreShow(990), "0.9k");
    // Past the last suffix the number grows; the table is never read past its end.
    std::string huge = My::ScoreShow(1e300);
    // If the text had fewer than two characters the subtraction would wrap and substr would throw,
    // which also fails the test.
    EXPECT_EQ(huge.substr(huge.size() - 2), "bz");
}

// Fractions of a second are cut, so 59.99 shows 00:59. Without hours the minutes run on past 59:
// 3725 s is 62 minutes and 5 seconds. With hours the first field has no leading zero. The msecs
// flag appends hundredths, and 65.25 is exact in binary, so its 25 does not hang on rounding.
TEST(MyTimeMinSec, FormatsClockTexts) {
    const struct {
        float timer;
        bool msecs, hours;
        const char* text;
    } cases[] = {
        {125, false, false, "02:05"},     {3725, false, false, "62:05"}, {3725, false, true, "1:02:05"},
        {65.25f, true, false, "01:05:25"}, {0, false, false, "00:00"},  {59.99f, false, false, "00:59"},
        {3599, false, true, "0:59:59"},   {600, false, false, "10:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(My::TimeMinSec(c.timer, c.msecs, c.hours), c.text) << c.timer;
}

TEST(MyLists, SumsAndIndexOfTheFirstExtreme) {
    EXPECT_EQ(My::Summ(std::vector<int>{1, 2, 3}), 6);
    EXPECT_EQ(My::Summ(std::vector<int>{}), 0);
    EXPECT_FLOAT_EQ(My::Summ(std::vector<float>{0.5f, 0.25f}), 0.75f);

    // On equal values the first index wins: in {3, 1, 1} the minimum is at 1, not 2. An empty list
    // gives -1, so callers must check the index before using it.
    const struct {
        std::vector<int> values;
        int minimal, maximal;
    } ints[] = {{{}, -1, -1}, {{3, 1, 1}, 1, 0}, {{5}, 0, 0}, {{1, 3, 3, -2}, 3, 1}};
    for (const auto& c : ints) {
        EXPECT_EQ(My::Minimal(c.values), c.minimal);
        EXPECT_EQ(My::Smallest(c.values), c.minimal);
        EXPECT_EQ(My::Maximal(c.values), c.maximal);
        EXPECT_EQ(My::Biggest(c.values), c.maximal);
    }
    // Infinity shows that -1 does not always mean an empty list: a list of one element can give it
    // too.
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        std::vector<float> values;
        int minimal, maximal;
    } floats[] = {{{2.5f, -1, -1}, 1, 0},
                  // Only values that beat the type's largest (smallest) finite value count.
                  {{inf}, -1, 0},
                  {{-inf}, 0, -1}};
    for (const auto& c : floats) {
        EXPECT_EQ(My::Minimal(c.values), c.minimal);
        EXPECT_EQ(My::Maximal(c.values), c.maximal);
    }
}

// RowColumn fills x first, then z, then a new layer in y, each scaled by the offset. With 3 rows
// and 2 columns a layer holds 6, so index 7 is layer 1 with 1 left over: x = 1, z = 0. Index 5 is
// x = 5 % 3 = 2 and z = 5 / 3 = 1, which offsets 2 and 4 turn into (4, 0, 4).
TEST(MyGeometry, RowColumnParabolaAndDistanceXZ) {
    const struct {
        int index, rows, columns;
        engine::Vector3 offset, slot;
    } slots[] = {
        {7, 3, 2, {1, 1, 1}, {1, 1, 0}}, {0, 3, 2, {1, 1, 1}, {0, 0, 0}}, {5, 3, 2, {2, 3, 4}, {4, 0, 4}},
        {6, 3, 2, {1, 1, 1}, {0, 1, 0}}, {4, 1, 1, {1, 1, 1}, {0, 4, 0}},
    };
    for (const auto& c : slots) EXPECT_EQ(My::RowColumn(c.index, c.rows, c.columns, c.offset), c.slot) << c.index;
    My::RowColumn(3, 0, 0, {1, 1, 1});  // no rows: no defined slot, but no division by zero either

    const engine::Vector3 start{0, 0, 0}, end{10, 0, 0};
    // The arc adds 4 * height * t * (1 - t) to the straight line: at 0.25 that is 4 * 2 * 0.1875 =
    // 1.5. Past the end the line stops at x = 10 but the arc term goes on, so t = 1.2 gives 4 * 2
    // * 1.2 * -0.2 = -1.92.
    const struct {
        float t;
        engine::Vector3 point;
    } arc[] = {{0.5f, {5, 2, 0}}, {0, start}, {1, end}, {0.25f, {2.5f, 1.5f, 0}}, {1.2f, {10, -1.92f, 0}}};
    for (const auto& c : arc)
        EXPECT_TRUE(engine::Approximately(My::Parabola(start, end, 0, 2, 0, c.t), c.point, 1e-4f)) << c.t;

    // The height difference of 7 is ignored; 3 and 4 along x and z give 5.
    EXPECT_FLOAT_EQ(My::DistanceXZ(engine::Vector3(0, 5, 0), engine::Vector3(3, -2, 4)), 5);
}

TEST(MyColors, MaxColorGreenRedAndColorLerp) {
    using engine::Color;
    // The largest channel, 0.5, is brought to 1 by doubling, and alpha is doubled with the rest.
    EXPECT_EQ(My::MaxColor({0.5f, 0.25f, 0, 0.5f}), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(My::MaxColor({0, 0, 0, 1}), (Color{0, 0, 0, 1}));  // black stays black
    // The first argument is the value and the second its maximum: nothing left is red, full is
    // green.
    EXPECT_EQ(My::GreenRed(0, 1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(My::GreenRed(1, 1), (Color{0, 1, 0, 1}));
    EXPECT_EQ(My::GreenRed(0.25f, 0.5f), (Color{1, 1, 0, 2}));  // p = 0.5: yellow, alpha scaled too
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    // The parameter runs from the second colour to the first: 0 gives green and 1 gives red.
    // Swapping the arguments to the usual order would reverse every blend.
    EXPECT_EQ(My::ColorLerp(red, green, 0, engine::Ease::Linear), green);
    EXPECT_EQ(My::ColorLerp(red, green, 1, engine::Ease::Linear), red);
    // The half-way mix (0.5, 0.5, 0, 1) is brightened until its largest colour channel is 1, which
    // doubles alpha to 2 as well.
    EXPECT_EQ(My::ColorLerp(red, green, 0.5f, engine::Ease::Linear), (Color{1, 1, 0, 2}));
}

}  // namespace
