/*
 * Pins how NumberText writes a float as a whole number, rounded up, and in a short general form.
 */
#include "feedback/number_text.h"

#include <gtest/gtest.h>

#include <limits>

using Vornel::NumberText;

TEST(NumberText, Formats) {
    struct Case {
        float value;
        const char* f0;
        const char* ceil;
        const char* general;
    };
    // F0 takes halves away from zero, so 2.5 gives 3 and -2.5 gives -3, and a result of minus zero
    // loses its sign. General keeps seven significant digits: 1234567 fits, while 16777216 has
    // eight and turns to an exponent.
    const Case cases[] = {
        {12.4f, "12", "13", "12.4"},
        {12.6f, "13", "13", "12.6"},
        {12.5f, "13", "13", "12.5"},
        {2.5f, "3", "3", "2.5"},
        {12, "12", "12", "12"},
        {-1, "-1", "-1", "-1"},
        {-0.4f, "0", "0", "-0.4"},
        {0.1f, "0", "1", "0.1"},
        {1234567.f, "1234567", "1234567", "1234567"},
        {-2.5f, "-3", "-2", "-2.5"},
        {16777216.f, "16777216", "16777216", "1.677722e+07"},
        {9007199254740992.f, "9007199254740992", "9007199254740992", "9.007199e+15"},
        {1e20f, "100000002004087734272", "100000002004087734272", "1e+20"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::F0(c.value), c.f0) << c.value;
        EXPECT_EQ(NumberText::Ceil(c.value), c.ceil) << c.value;
        EXPECT_EQ(NumberText::General(c.value), c.general) << c.value;
    }
}

TEST(NumberText, WholeNumbersOutOfRangeReadAsPrintfWritesThem) {
    EXPECT_EQ(NumberText::F0(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(NumberText::Ceil(-std::numeric_limits<float>::infinity()), "-inf");
}
