/*
 * Turns a string into positioned glyphs using font metrics. Flatten resolves the tags and decodes
 * the text into one entry per code point; a first pass cuts that array into lines, and a second
 * measures each line, aligns it and walks a pen along it. Kerning depends on where a line begins,
 * so the helpers take the line's first index, and both passes must use the same starts for their
 * widths to agree.
 */
#include "engine/ui/text_layout.h"

#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cstdint>

namespace engine::ui {

std::vector<uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the number of bytes that follow; 4 marks a byte that cannot start a
        // sequence.
        size_t extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 4;
        // The bound is checked before the loop reads ahead, so a sequence cut off by the end of
        // the string counts as broken.
        bool ok = extra < 4 && i + extra < s.size();
        uint32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1fu) : extra == 2 ? (b & 0x0fu) : (b & 0x07u);
        for (size_t k = 1; ok && k <= extra; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c >> 6) == 2;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 =
            // 0xE9.
            cp = (cp << 6) | (c & 0x3fu);
        }
        if (!ok) {
            out.push_back(0xfffd);
            // Skipping one byte lets decoding resume at the next, so C3 followed by 'a' yields
            // U+FFFD and then 'a'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

namespace {

struct Char {
    uint32_t cp;
    FontStyle style;
    Color color;
};

std::vector<Char> Flatten(std::string_view text, const TextSettings& s) {
    std::vector<Char> out;
    auto add = [&](std::string_view part, FontStyle style, Color color) {
        for (uint32_t cp : DecodeUtf8(part)) out.push_back({cp, style, color});
    };
    if (!s.richText) {
        add(text, s.style, s.color);
        return out;
    }
    for (const RichSpan& span : ParseRichText(text)) {
        // A tag's colour replaces the text's colour; the text's alpha still applies, so fades fade it.
        Color c = span.hasColor ? Color{span.color.r, span.color.g, span.color.b, span.color.a * s.color.a} : s.color;
        add(span.text, span.bold ? FontStyle::Bold : s.style, c);
    }
    return out;
}

struct Line {
    // Half-open range of indices into the flattened characters.
    size_t begin, end;
};

}  // namespace

TextLayout LayOutText(const FontLibrary& fonts, std::string_view text, const TextSettings& s, Vector2 rectSize) {
    TextLayout out;
    std::vector<Char> chars = Flatten(text, s);
    // Kerning only within a line and between glyphs of one face.
    auto kern = [&](size_t i, size_t lineBegin) {
        // Testing for the line start first also keeps chars[i - 1] from being read at index 0.
        if (i == lineBegin || chars[i - 1].style != chars[i].style) return 0.0f;
        return fonts.Kerning(chars[i].style, chars[i - 1].cp, chars[i].cp, s.fontSize);
    };
    auto advance = [&](size_t i, size_t lineBegin) {
        return fonts.Advance(chars[i].style, chars[i].cp, s.fontSize) + kern(i, lineBegin);
    };
    auto measure = [&](size_t begin, size_t end) {
        while (end > begin && chars[end - 1].cp == ' ') --end;  // trailing spaces do not count
        float w = 0;
        for (size_t i = begin; i < end; ++i) w += advance(i, begin);
        return w;
    };

    std::vector<Line> lines;
    const bool wrap = s.wrap && rectSize.x > 0;
    size_t lineBegin = 0, lastSpace = SIZE_MAX;
    float x = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        uint32_t cp = chars[i].cp;
        if (cp == '\n') {
            lines.push_back({lineBegin, i});
            lineBegin = i + 1;
            lastSpace = SIZE_MAX;
            x = 0;
            continue;
        }
        float a = advance(i, lineBegin);
        // A space never forces a break, so it may hang past the edge, where measure ignores it.
        // Requiring i > lineBegin leaves at least one character on a line, however narrow the
        // rectangle.
        if (wrap && cp != ' ' && i > lineBegin && x + a > rectSize.x) {
            if (lastSpace != SIZE_MAX) {
                lines.push_back({lineBegin, lastSpace});
                // The space at the break belongs to neither line. With glyphs one unit wide and a
                // width of 10, "hello world" overflows at 'd': the line "hello" is closed, and x
                // restarts at 4 for "worl".
                lineBegin = lastSpace + 1;
            } else {
                lines.push_back({lineBegin, i});
                lineBegin = i;
            }
            lastSpace = SIZE_MAX;
            x = lineBegin < i ? measure(lineBegin, i) : 0.0f;
            // The pair across the old break no longer kerns.
            a = advance(i, lineBegin);
        }
        if (cp == ' ') lastSpace = i;
        x += a;
    }
    // Pushed unconditionally, so empty text still has one line and a final line break adds an
    // empty one.
    lines.push_back({lineBegin, chars.size()});

    // The base style sets the height of all lines, so bold spans do not change the spacing.
    out.lineHeight = fonts.LineHeight(s.style, s.fontSize) * s.lineSpacing;
    float ascent = fonts.Ascent(s.style, s.fontSize);
    float blockHeight = out.lineHeight * static_cast<float>(lines.size());
    // Relies on the enum listing three columns per row: MiddleRight is 5, giving column 2 and row
    // 1.
    int column = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
    // The top edge of the block, with y upwards: a block 40 high in a rectangle 100 high starts at
    // 100, 70 or 40.
    float top = row == 0 ? rectSize.y : row == 1 ? (rectSize.y + blockHeight) * 0.5f : blockHeight;

    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float width = measure(line.begin, line.end);
        out.lineWidths.push_back(width);
        out.size.x = std::max(out.size.x, width);
        // A line wider than the rectangle gets a negative start when centred or right-aligned, and
        // so sticks out on the left.
        float pen = column == 0 ? 0.0f : column == 1 ? (rectSize.x - width) * 0.5f : rectSize.x - width;
        float baseline = top - ascent - out.lineHeight * static_cast<float>(l);
        for (size_t i = line.begin; i < line.end; ++i) {
            pen += kern(i, line.begin);
            // Spaces produce no glyph but still advance the pen.
            if (chars[i].cp != ' ') out.glyphs.push_back({chars[i].cp, chars[i].style, {pen, baseline}, chars[i].color});
            pen += fonts.Advance(chars[i].style, chars[i].cp, s.fontSize);
        }
    }
    out.size.y = blockHeight;
    return out;
}

}  // namespace engine::ui
