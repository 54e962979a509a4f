// Labels over a crowd: each lands at its point, lifted clear, or is left out, the wanted first.
#include "engine/ui/label_stack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ui::LabelStackRules;
using engine::ui::StackedLabel;
using engine::ui::UiRect;

// A label 100 x 20 with its lower left corner at (x, y).
StackedLabel At(float x, float y, float rank) { return {{{x, y}, {x + 100, y + 20}}, rank}; }

// The lifts hold one answer per label in the order the labels are listed: how far it was raised,
// or nullopt when it was left out.
struct Case {
    const char* name;
    std::vector<StackedLabel> labels;
    std::vector<UiRect> reserved;
    std::vector<std::optional<float>> lifts;
};

TEST(LabelStack, EachLabelLandsLiftedOrLeftOutByRank) {
    // With a step of 22 and two lifts a label can stand at 0, 22 or 44. The step exceeds the label
    // height of 20, so one lift clears a label on the same point with 2 to spare.
    const LabelStackRules rules{.maxShown = 3, .step = 22, .maxLifts = 2};
    const std::vector<Case> cases = {
        {"apart, all at their points", {At(0, 0, 1), At(200, 0, 2)}, {}, {0.0f, 0.0f}},
        {"the farther of two on one spot lifted", {At(0, 0, 2), At(10, 0, 1)}, {}, {22.0f, 0.0f}},
        {"a hint over a point lifts the label past it", {At(0, 0, 1)}, {{{50, 10}, {60, 30}}}, {44.0f}},
        {"no lift clears a tall reserve: left out", {At(0, 0, 1)}, {{{0, 0}, {100, 200}}}, {std::nullopt}},
        {"a pile fills its lifts, the rest left out",
         {At(0, 0, 4), At(0, 0, 3), At(0, 0, 2), At(0, 0, 1)}, {}, {std::nullopt, 44.0f, 22.0f, 0.0f}},
        {"no more than shown at most", {At(0, 0, 1), At(200, 0, 2), At(400, 0, 3), At(600, 0, 0)}, {},
         {0.0f, 0.0f, std::nullopt, 0.0f}},
        {"equal ranks keep their order", {At(0, 0, 1), At(0, 0, 1)}, {}, {0.0f, 22.0f}},
        {"touching edges do not overlap", {At(0, 0, 1), At(100, 0, 2), At(0, 20, 3)}, {}, {0.0f, 0.0f, 0.0f}},
    };
    // Lower ranks are placed first. In the pile, rank 1 takes 0, rank 2 takes 22, rank 3 takes 44,
    // and rank 4 finds no place left.
    for (const Case& c : cases) EXPECT_EQ(engine::ui::StackLabels(c.labels, c.reserved, rules), c.lifts) << c.name;
}

}  // namespace
