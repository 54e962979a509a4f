/*
 * Checks text from font metrics through line layout to the quads that are drawn. Layout tests call
 * LayOutText directly with the UI's own font library, so expected positions can be computed from
 * the same metrics and no font measurements are written down. Component tests go through Text,
 * whose preferred size and shrinking depend on the box of its object, and one follows the result
 * into the draw list. The last two tests build their own font libraries, because they need a
 * missing font or an atlas filled to overflowing.
 */
#include "engine/log/log.h"
#include "engine/ui/text.h"
#include "ui_test_support.h"

using namespace ui_testing;

namespace {

class TextTest : public UiTest {
protected:
    // Lays out without a Text component, so a case controls the settings and the box directly. Pen
    // positions are relative to the box's lower left corner, with y going up.
    TextLayout Lay(const std::string& s, TextSettings settings, Vector2 rect) {
        return LayOutText(ui->fonts(), s, settings, rect);
    }
};

TEST_F(TextTest, FontIsFoundAndMetricsScaleWithSize) {
    ASSERT_TRUE(ui->fonts().HasFont()) << "fonts-dejavu-core is a dependency of the game";
    float a40 = ui->fonts().Advance(FontStyle::Normal, 'W', 40);
    // Advances scale linearly with the requested size, even though glyph bitmaps are baked only at
    // stepped sizes.
    EXPECT_NEAR(ui->fonts().Advance(FontStyle::Normal, 'W', 80), 2 * a40, 1e-3f);
    EXPECT_GT(ui->fonts().Advance(FontStyle::Bold, 'W', 40), a40);
    EXPECT_GT(ui->fonts().Ascent(FontStyle::Normal, 40), 0.0f);
    // Descent is measured upward from the baseline like ascent, so it is negative.
    EXPECT_LT(ui->fonts().Descent(FontStyle::Normal, 40), 0.0f);
    // The title face is a face of its own (fonts-league-spartan), not the bold one again.
    EXPECT_NE(ui->fonts().Advance(FontStyle::Display, 'W', 40), ui->fonts().Advance(FontStyle::Bold, 'W', 40));
    EXPECT_GT(ui->fonts().Ascent(FontStyle::Display, 40), 0.0f);
}

struct AlignCase {
    TextAnchor anchor;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 top, 1 middle, 2 bottom
    friend void PrintTo(const AlignCase& c, std::ostream* os) { *os << "column " << c.column << " row " << c.row; }
};

class AlignmentTest : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(AlignmentTest, PlacesTheLineInTheRectangle) {
    const Vector2 rect{600, 300};
    TextSettings s;
    s.alignment = GetParam().anchor;
    TextLayout t = Lay("Hello", s, rect);
    ASSERT_EQ(t.glyphs.size(), 5u);
    // The pen of the first glyph marks the left end of the line, so it can be compared with the
    // box directly.
    float left = t.glyphs.front().pen.x;
    float width = t.lineWidths.at(0);
    float expectedLeft = GetParam().column == 0 ? 0.0f : GetParam().column == 1 ? (rect.x - width) / 2 : rect.x - width;
    EXPECT_NEAR(left, expectedLeft, 1e-3f);
    float ascent = ui->fonts().Ascent(FontStyle::Normal, s.fontSize);
    // This is the top of the line, not of the box. For a line height of 50 in the 300 high box it
    // is 300, 175 or 50: centred, the line spans 125 to 175, and at the bottom it rests on 0.
    float top = GetParam().row == 0 ? rect.y : GetParam().row == 1 ? (rect.y + t.lineHeight) / 2 : t.lineHeight;
    // The pen sits on the baseline, one ascent below the top of the line.
    EXPECT_NEAR(t.glyphs.front().pen.y, top - ascent, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Anchors, AlignmentTest,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0}, AlignCase{TextAnchor::UpperCenter, 1, 0},
                                           AlignCase{TextAnchor::UpperRight, 2, 0}, AlignCase{TextAnchor::MiddleLeft, 0, 1},
                                           AlignCase{TextAnchor::MiddleCenter, 1, 1}, AlignCase{TextAnchor::MiddleRight, 2, 1},
                                           AlignCase{TextAnchor::LowerLeft, 0, 2}, AlignCase{TextAnchor::LowerCenter, 1, 2},
                                           AlignCase{TextAnchor::LowerRight, 2, 2}));

TEST_F(TextTest, LineBreaksAndWrapping) {
    TextSettings s;
    // Widths are built from measured advances, so the cases hold for whatever font is loaded. A
    // width of 1.5 words is 4.5 letters: nine letters without a space are cut into 4, 4 and 1.
    float word = ui->fonts().Advance(FontStyle::Normal, 'a', s.fontSize) * 3;
    float space = ui->fonts().Advance(FontStyle::Normal, ' ', s.fontSize);
    struct Case {
        const char* text;
        bool wrap;
        float width;
        size_t lines;
    } cases[] = {
        {"aaa aaa aaa", false, word * 1.5f, 1},               // no wrap: overflows
        {"aaa aaa aaa", true, word * 1.5f, 3},                // one word per line
        {"aaa aaa aaa", true, word * 2 + space + 1, 2},       // two words fit
        {"aaa\naaa", false, 1000, 2},                         // explicit break
        {"aaaaaaaaa", true, word * 1.5f, 3},                  // a word wider than the line is cut
        {"aaa   ", true, word + 1, 1},                        // trailing spaces never wrap
        {"", false, 100, 1},
    };
    for (const Case& c : cases) {
        s.wrap = c.wrap;
        TextLayout t = Lay(c.text, s, {c.width, 500});
        EXPECT_EQ(t.lineWidths.size(), c.lines) << c.text << " width " << c.width;
        // Without wrapping a line may run past the box, so the width limit applies to wrapped
        // cases only.
        if (!c.wrap) continue;
        for (float w : t.lineWidths) EXPECT_LE(w, c.width + 1e-3f) << c.text;
    }
}

TEST_F(TextTest, GlyphsCarryTheirRunColourTimesTheTextAlpha) {
    TextSettings s;
    s.color = {1, 1, 1, 0.5f};
    TextLayout t = Lay("a<color=#FF0000>b</color> c", s, {500, 100});
    ASSERT_EQ(t.glyphs.size(), 3u);  // the space carries no glyph
    EXPECT_EQ(t.glyphs[0].color, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(t.glyphs[1].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(t.glyphs[2].color, (Color{1, 1, 1, 0.5f}));
    // With rich text off the tag is ordinary text, so all four characters get a glyph.
    s.richText = false;
    EXPECT_EQ(Lay("a<b>", s, {500, 100}).glyphs.size(), 4u);
}

TEST_F(TextTest, DrawsOneQuadPerVisibleGlyphFromTheFontAtlas) {
    GameObject* go = At("label", nullptr, {0, 0}, {800, 100});
    auto* text = go->AddComponent<Text>();
    text->text = "<color=red>12</color> ab!";
    ui->Layout();
    const UiDrawList& list = ui->DrawList();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].textureId, UiModule::kFontTexture);
    // Five glyphs are visible, 1 2 a b and the exclamation mark, each a quad of two triangles with
    // six indices. The tags and the space add nothing.
    EXPECT_EQ(list.commands[0].indexCount, 5u * 6u);
    EXPECT_EQ(list.vertices[0].rgba, 0xff0000ffu);
    const UiTexture& atlas = ui->fonts().texture();
    // Some texel must be close to full coverage, which shows that glyph shapes were really written
    // to the atlas and not just given room in it.
    EXPECT_TRUE(std::any_of(atlas.pixels.begin(), atlas.pixels.end(), [](uint8_t p) { return p > 200; }));
    // Texture coordinates stay inside the atlas after it has grown.
    for (const UiVertex& v : list.vertices) {
        EXPECT_GE(v.u, 0.0f);
        EXPECT_LE(v.v, 1.0f);
    }
}

TEST_F(TextTest, PreferredSizeFollowsTheLongestLine) {
    GameObject* go = At("label", nullptr, {0, 0}, {10, 10});
    auto* text = go->AddComponent<Text>();
    text->text = "short\nthe longer line";
    // The 10 by 10 box does not limit an unwrapped text: the width comes from the second line and
    // the height from both.
    Vector2 p = text->PreferredSize();
    TextLayout single = Lay("the longer line", {}, {10, 10});
    EXPECT_NEAR(p.x, single.lineWidths[0], 1e-3f);
    EXPECT_NEAR(p.y, 2 * single.lineHeight, 1e-3f);
}

// A wrapped mission line grown to three lines in a two-line box: smaller until it fits, never
// below the floor, and back to full size when the text is short again.
TEST_F(TextTest, AShrinkingTextFitsItsBoxDownToItsFloor) {
    GameObject* go = At("label", nullptr, {0, 0}, {500, 110});
    auto* text = go->AddComponent<Text>();
    text->fontSize = 44;
    text->wrap = true;
    text->text = "KILL THE BOSS OF THE SECOND GATE AND BRING ITS SOUL HOME";
    // No floor has been set yet, so the text keeps its size of 44 and must overflow the 110 high
    // box. The extra half unit is the tolerance used for the fitted size below.
    ASSERT_GT(text->PreferredSize().y, 110.5f) << "the case needs a text that spills";
    text->minFontSize = 24;
    const Vector2 fitted = text->PreferredSize();
    EXPECT_LE(fitted.y, 110.5f);
    EXPECT_LE(fitted.x, 500.5f);
    EXPECT_LT(text->ShownFontSize(), 44);
    EXPECT_GE(text->ShownFontSize(), 24);
    text->minFontSize = 43;
    // The returned size is not needed here. The call fits the text again after the floor has
    // changed, before the shown size is read.
    text->PreferredSize();
    EXPECT_FLOAT_EQ(text->ShownFontSize(), 43) << "the floor holds even if the text spills";
    text->text = "KILL";
    text->PreferredSize();
    // Fitting starts again from fontSize and not from the last shown size, so the text can grow
    // back.
    EXPECT_FLOAT_EQ(text->ShownFontSize(), 44);
}

TEST(FontFallbackTest, WithoutAFontTextLaysOutAndDrawsNothing) {
    std::vector<std::string> lines;
    // The sink goes in before the library is built, because the message about the font is logged
    // during construction.
    log::SetSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    FontLibrary fonts(2, "/nonexistent/Nothing.ttf", "");
    // The sink refers to a local vector, so it is removed before that vector goes out of scope.
    log::SetSink(nullptr);
    EXPECT_FALSE(fonts.HasFont());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("/nonexistent/Nothing.ttf"), std::string::npos);
    TextLayout t = LayOutText(fonts, "abcd", {}, {1000, 100});
    // Without a font each character advances 0.55 of the font size, so four characters at size 40
    // measure 88 and layout still gets a usable width.
    EXPECT_NEAR(t.lineWidths[0], 4 * 0.55f * 40, 1e-3f);
    EXPECT_EQ(fonts.Glyph(FontStyle::Normal, 'a', 32), nullptr);
}

TEST(FontAtlasTest, BakeSizesStepUpAndTheAtlasStartsOverWhenFull) {
    // Requests below 8 or above 256 are clamped to those ends. In between, 32 is itself a step and
    // stays, while 33 goes up to the next one, 38.
    EXPECT_EQ(FontLibrary::BakeSize(3), 8);
    EXPECT_EQ(FontLibrary::BakeSize(32), 32);
    EXPECT_EQ(FontLibrary::BakeSize(33), 38);
    EXPECT_EQ(FontLibrary::BakeSize(5000), 256);

    FontLibrary fonts(2);
    ASSERT_TRUE(fonts.HasFont());
    uint64_t generation = fonts.generation();
    const AtlasGlyph* a = fonts.Glyph(FontStyle::Normal, 'A', 64);
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->w, 0);
    EXPECT_EQ(fonts.Glyph(FontStyle::Normal, 'A', 64), a);  // cached
    // A space has an entry with zero width, unlike the null returned when there is no font.
    EXPECT_EQ(fonts.Glyph(FontStyle::Normal, ' ', 64)->w, 0);
    // Large glyphs of many code points overflow even the largest atlas.
    for (uint32_t cp = 0x41; fonts.generation() == generation && cp < 0x41 + 2000; ++cp) fonts.Glyph(FontStyle::Bold, cp, 256);
    // The generation changes when the atlas starts over, which is what ends the loop. The limit of
    // 2000 code points makes a missing change fail here instead of looping without end.
    EXPECT_GT(fonts.generation(), generation);
    EXPECT_LE(fonts.texture().height, FontLibrary::kAtlasMaxHeight);
}

}  // namespace
