/*
 * Checks how rich text markup is split into runs of text with an optional colour and a bold flag.
 * A table pairs each source string with the spans it should give; the test turns those into the
 * parser's own span type and compares them one by one. Much of the table covers markup that is not
 * a valid tag and has to survive as plain text.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

// A span as the table writes it: text, colour ("" = the text's own), bold.
struct Span {
    std::string text;
    std::string color;
    bool bold = false;
};

struct RichCase {
    const char* source;
    std::vector<Span> spans;
    friend void PrintTo(const RichCase& c, std::ostream* os) { *os << "\"" << c.source << "\""; }
};

class RichTextTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTest, ProducesColourRuns) {
    const RichCase& c = GetParam();
    std::vector<RichSpan> expected;
    for (const Span& s : c.spans) {
        // An empty colour becomes hasColor = false. Other colours go through ParseColor, so this
        // test shows which colour a run gets but does not pin the numeric values.
        RichSpan r{s.text, !s.color.empty(), {}, s.bold};
        if (r.hasColor) {
            ASSERT_TRUE(ParseColor(s.color.c_str(), r.color)) << s.color;
        }
        expected.push_back(r);
    }
    std::vector<RichSpan> got = ParseRichText(c.source);
    // Equal sizes are required before the loop indexes both lists.
    ASSERT_EQ(got.size(), expected.size()) << c.source;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].text, expected[i].text) << c.source << " span " << i;
        EXPECT_EQ(got[i].hasColor, expected[i].hasColor) << c.source << " span " << i;
        if (expected[i].hasColor) {
            EXPECT_EQ(got[i].color, expected[i].color) << c.source << " span " << i;
        }
        EXPECT_EQ(got[i].bold, expected[i].bold) << c.source << " span " << i;
    }
}

// Text around a rejected tag stays in one span, as in "a</color>b". In "<color=<b>red>x" the first
// part is no valid tag and stays as text, but the <b> inside it still opens bold for "red>x". In
// "<b>B</b>n</b>" the second close has nothing left to close, so it is text.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTest,
    ::testing::Values(
        RichCase{"plain", {{"plain", ""}}},
        RichCase{"", {}},
        RichCase{"a<color=#FF0000>b</color>c", {{"a", ""}, {"b", "#FF0000"}, {"c", ""}}},
        RichCase{"<color=yellow>y</color>", {{"y", "yellow"}}},
        RichCase{"<color=#FF000080>half</color>", {{"half", "#FF000080"}}},
        RichCase{"<color=\"red\">q</color>", {{"q", "red"}}},
        RichCase{"<COLOR=Red>x</COLOR>", {{"x", "red"}}},
        // Nested tags return to the outer colour, not to plain.
        RichCase{"<color=red>r<color=#00FF00>g</color>r</color>n", {{"r", "red"}, {"g", "#00FF00"}, {"r", "red"}, {"n", ""}}},
        // A tag left open runs to the end.
        RichCase{"<color=red>open", {{"open", "red"}}},
        // Malformed tags are text.
        RichCase{"a</color>b", {{"a</color>b", ""}}},
        RichCase{"<color=blurple>x</color>", {{"<color=blurple>x</color>", ""}}},
        RichCase{"<color=#12345>x", {{"<color=#12345>x", ""}}},
        RichCase{"<color=red x", {{"<color=red x", ""}}},
        RichCase{"1 < 2 > 0", {{"1 < 2 > 0", ""}}},
        RichCase{"<<color=red>x</color>", {{"<", ""}, {"x", "red"}}},
        RichCase{"<color=<b>red>x", {{"<color=", ""}, {"red>x", "", true}}},
        RichCase{"<b>B</b>n</b>", {{"B", "", true}, {"n</b>", ""}}},
        RichCase{"<b><color=red>br</color></b>", {{"br", "red", true}}}));

}  // namespace
