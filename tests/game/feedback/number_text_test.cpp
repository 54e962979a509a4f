#include "feedback/number_text.h"

#include <gtest/gtest.h>

using Vornel::NumberText;

TEST(NumberText, Formats) {
    struct Case {
        float value;
        const char* f0;
        const char* ceil;
        const char* general;
    };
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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::F0(c.value), c.f0) << c.value;
        EXPECT_EQ(NumberText::Ceil(c.value), c.ceil) << c.value;
        EXPECT_EQ(NumberText::General(c.value), c.general) << c.value;
    }
}
