#pragma once
// Lays a string out in a rectangle: rich-text spans, explicit line breaks, optional word wrap,
// horizontal alignment per line and vertical alignment of the block. Pure metrics: no atlas.
#include "engine/core/enum_names.h"
#include "engine/math/math.h"
#include "engine/ui/font_library.h"

#include <string_view>
#include <vector>

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextSettings {
    float fontSize = 40;  // canvas units per em
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;        // break lines at spaces to fit the width (a word wider than the line is cut)
    float lineSpacing = 1;    // multiple of the font's line height
    FontStyle style = FontStyle::Normal;
    Color color = Color::White();
    bool richText = true;
};

struct LaidGlyph {
    uint32_t codepoint;
    FontStyle style;
    Vector2 pen;  // on the baseline, local units from the rectangle's bottom-left
    Color color;
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;  // spaces and line breaks excluded
    std::vector<float> lineWidths;
    float lineHeight = 0;
    Vector2 size{0, 0};  // the widest line by the block's height: the preferred size
};

TextLayout LayOutText(const FontLibrary& fonts, std::string_view text, const TextSettings& settings, Vector2 rectSize);
// UTF-8 to code points; a broken sequence becomes U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view s);

}  // namespace engine::ui

SG_ENUM_NAMES(engine::ui::TextAnchor, {engine::ui::TextAnchor::UpperLeft, "UpperLeft"},
              {engine::ui::TextAnchor::UpperCenter, "UpperCenter"}, {engine::ui::TextAnchor::UpperRight, "UpperRight"},
              {engine::ui::TextAnchor::MiddleLeft, "MiddleLeft"}, {engine::ui::TextAnchor::MiddleCenter, "MiddleCenter"},
              {engine::ui::TextAnchor::MiddleRight, "MiddleRight"}, {engine::ui::TextAnchor::LowerLeft, "LowerLeft"},
              {engine::ui::TextAnchor::LowerCenter, "LowerCenter"}, {engine::ui::TextAnchor::LowerRight, "LowerRight"});
