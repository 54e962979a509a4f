/*
 * Checks the experience each level asks for against worked numbers, first on the default curve and
 * then on one whose multiplier is 1.
 */
#include "progression/experience.h"

#include "framework/configs.h"

#include <gtest/gtest.h>

using Vornel::ExperienceConfig;
using Vornel::NextLevelExp;

TEST(ExperienceRequirement, StepsOfTheDefaultCurve) {
    const ExperienceConfig defaults;
    const float steps[] = {100, 140, 192, 259.2f, 345.6f, 456.19f, 597.2f};
    for (int level = 0; level < 7; ++level)
        EXPECT_NEAR(NextLevelExp(defaults, level), steps[level], 0.01f) << "level " << level;
}

TEST(ExperienceRequirement, TheStepIsTheDifferenceOfTwoCumulativeTotals) {
    ExperienceConfig flat;
    flat.expFirstLevel = 50;
    flat.expAddPerLevel = 10;
    flat.expMultyPerLevel = 1;
    EXPECT_FLOAT_EQ(NextLevelExp(flat, 0), 50);
    // The totals for levels 5 and 4 are 100 and 90, which leaves 10.
    EXPECT_FLOAT_EQ(NextLevelExp(flat, 5), 10);
}
