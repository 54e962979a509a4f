/*
 * Checks the search for a screen veil: a rectangle of one colour, laid over the whole screen in a
 * UI draw list, that can be summed up as a tint on what lies beneath. The helpers build draw lists
 * by hand. A command has to be opened before shapes are added, because each shape extends the
 * index count of the last command. One test runs a table of lists that do or don't hold a veil;
 * the other checks which veil is chosen and its arithmetic.
 */
#include "engine/render/screen_veil.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace engine::render;

namespace {

constexpr int kW = 1080, kH = 1920;

// Appends a rectangle as two triangles (split along one diagonal) to the last command.
void Rect(ui::UiDrawList& list, float x0, float y0, float x1, float y1, uint32_t rgba,
          std::vector<uint32_t> order = {0, 1, 2, 0, 2, 3}) {
    // Indices count from the start of the list's vertices, not from the command, so the corners of
    // a second rectangle are 4 to 7.
    auto first = static_cast<uint32_t>(list.vertices.size());
    list.vertices.push_back({x0, y0, 0, 0, rgba});
    list.vertices.push_back({x1, y0, 0, 0, rgba});
    list.vertices.push_back({x1, y1, 0, 0, rgba});
    list.vertices.push_back({x0, y1, 0, 0, rgba});
    for (uint32_t i : order) list.indices.push_back(first + i);
    list.commands.back().indexCount += static_cast<uint32_t>(order.size());
}

// Adds three indices ahead of a rectangle, so that the rectangle's six no longer start at a
// multiple of six within the command.
void Triangle(ui::UiDrawList& list) {
    auto first = static_cast<uint32_t>(list.vertices.size());
    for (int i = 0; i < 3; ++i) list.vertices.push_back({float(i) * 10, float(i % 2) * 10, 0, 0, 0xffffffffu});
    for (uint32_t i = 0; i < 3; ++i) list.indices.push_back(first + i);
    list.commands.back().indexCount += 3;
}

ui::UiDrawCommand& Command(ui::UiDrawList& list, uint32_t texture = ui::kNoTexture) {
    ui::UiDrawCommand c;
    c.textureId = texture;
    // Taken from the current end of the indices, so the command must be opened before its shapes
    // are added. The returned reference holds only until the next command is pushed.
    c.firstIndex = static_cast<uint32_t>(list.indices.size());
    list.commands.push_back(c);
    return list.commands.back();
}

TEST(ScreenVeil, OnlyAPlainRectangleOfOneColourOverTheWholeScreenIsAVeil) {
    struct Case {
        const char* name;
        void (*build)(ui::UiDrawList&);
        bool found;
    };
    const Case cases[] = {
        {"half-black over the screen", [](ui::UiDrawList& l) { Command(l), Rect(l, 0, 0, kW, kH, 0x80000000u); }, true},
        {"a little past the edges", [](ui::UiDrawList& l) { Command(l), Rect(l, -20, -20, kW + 20, kH + 20, 0x80000000u); }, true},
        {"split along the other diagonal", [](ui::UiDrawList& l) { Command(l), Rect(l, 0, 0, kW, kH, 0x80000000u, {0, 1, 3, 1, 2, 3}); }, true},
        {"after an odd triangle in the same command", [](ui::UiDrawList& l) { Command(l), Triangle(l), Rect(l, 0, 0, kW, kH, 0x80000000u); }, true},
        {"a pixel short", [](ui::UiDrawList& l) { Command(l), Rect(l, 0, 0, kW - 1, kH, 0x80000000u); }, false},
        {"textured", [](ui::UiDrawList& l) { Command(l, 3), Rect(l, 0, 0, kW, kH, 0x80000000u); }, false},
        {"greyed", [](ui::UiDrawList& l) { Command(l).effectAmount = 1, Rect(l, 0, 0, kW, kH, 0x80000000u); }, false},
        {"clipped to a part", [](ui::UiDrawList& l) {
             // The reference stays valid through this case, since Rect adds vertices and indices
             // but no command.
             auto& c = Command(l);
             c.clipped = true, c.clipW = 500, c.clipH = 500;
             Rect(l, 0, 0, kW, kH, 0x80000000u);
         }, false},
        {"two overlapping halves", [](ui::UiDrawList& l) { Command(l), Rect(l, 0, 0, kW, kH, 0x80000000u, {0, 1, 2, 1, 2, 3}); }, false},
        {"a gradient", [](ui::UiDrawList& l) {
             Command(l), Rect(l, 0, 0, kW, kH, 0x80000000u);
             // Only one corner changes and its alpha stays 0x80, so comparing the first corner or
             // the alpha alone would miss the gradient.
             l.vertices[2].rgba = 0x80ffffffu;
         }, false},
        {"an index past the vertices", [](ui::UiDrawList& l) {
             Command(l), Rect(l, 0, 0, kW, kH, 0x80000000u);
             // Only vertices 0 to 3 exist. The bad index sits in the second triangle, so a sound
             // first triangle must not be enough for a match.
             l.indices[4] = 99;
         }, false},
    };
    for (const Case& c : cases) {
        ui::UiDrawList list;
        c.build(list);
        EXPECT_EQ(FindScreenVeil(list, kW, kH).found, c.found) << c.name;
    }
}

TEST(ScreenVeil, TheLastVeilIsTakenWithWhatItDoesToTheColoursBeneath) {
    ui::UiDrawList list;
    // This opaque rectangle also covers the screen, so finding command 2 below shows that the last
    // match wins over the first.
    Command(list), Rect(list, 0, 0, kW, kH, 0xff0000ffu);
    Command(list, 3), Rect(list, 10, 10, 20, 20, 0xffffffffu);
    Command(list), Triangle(list), Rect(list, 0, 0, kW, kH, 0x40ff8000u);  // a quarter of (0, 0.5, 1)
    ScreenVeil veil = FindScreenVeil(list, kW, kH);
    ASSERT_TRUE(veil.found);
    EXPECT_EQ(veil.command, 2u);
    // The veil starts after the three indices of the triangle that shares its command.
    EXPECT_EQ(veil.firstIndex, list.commands[2].firstIndex + 3);
    // Alpha 0x40 is 64 of 255, about 0.251, and what lies beneath keeps the other 0.749. White
    // therefore becomes 0.749 in red, 0.749 + 0.251 * 0.502 = 0.875 in green and 1 in blue.
    const float k = 64.0f / 255.0f;
    EXPECT_FLOAT_EQ(veil.tint.scale, 1 - k);
    Vector3 white = veil.tint.Apply({1, 1, 1});
    EXPECT_FLOAT_EQ(white.x, 1 - k);
    EXPECT_NEAR(white.y, 1 - k + k * 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(white.z, 1.0f);
}

}  // namespace
