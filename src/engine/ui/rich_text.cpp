/*
 * Splits a string into styled spans in one pass from left to right. Opening and closing tags
 * change a stack of colours or a bold depth, and the text between them is emitted in the style
 * current at that point. Neighbouring pieces of equal style merge, so a '<' that turns out to be
 * plain text joins the words around it.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cctype>

namespace engine::ui {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters because tolower is undefined for negative values, which UTF-8 bytes can be
    // where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view v) {
    // The length test comes first because a single quote mark is both front and back, and size() -
    // 2 would wrap around.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

std::vector<RichSpan> ParseRichText(std::string_view s) {
    std::vector<RichSpan> spans;
    std::vector<Color> colors;
    int bold = 0;
    auto emit = [&](std::string_view text) {
        if (text.empty()) return;
        RichSpan style{"", !colors.empty(), colors.empty() ? Color{} : colors.back(), bold > 0};
        if (!spans.empty() && spans.back().hasColor == style.hasColor && spans.back().bold == style.bold &&
            (!style.hasColor || spans.back().color == style.color)) {
            spans.back().text.append(text);
            return;
        }
        style.text = std::string(text);
        spans.push_back(std::move(style));
    };

    size_t i = 0;
    while (i < s.size()) {
        size_t open = s.find('<', i);
        if (open == std::string_view::npos) {
            emit(s.substr(i));
            break;
        }
        emit(s.substr(i, open - i));
        size_t close = s.find('>', open + 1);
        size_t nextOpen = s.find('<', open + 1);
        bool tagDone = false;
        // Another '<' before the '>' means this one opens no tag. In "a<b <b>x" the first '<' is
        // text, giving "a<b " plain and "x" bold.
        if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
            std::string_view body = s.substr(open + 1, close - open - 1);
            std::string lower = Lower(body);
            Color c;
            // Only the prefix is matched in lower case; the value is cut from the original body,
            // where it sits at the same offset.
            if (lower.rfind("color=", 0) == 0 && ParseColor(std::string(Unquote(body.substr(6))).c_str(), c)) {
                colors.push_back(c);
                tagDone = true;
            } else if (lower == "/color" && !colors.empty()) {
                colors.pop_back();
                tagDone = true;
            } else if (lower == "b") {
                ++bold;
                tagDone = true;
            } else if (lower == "/b" && bold > 0) {
                --bold;
                tagDone = true;
            }
        }
        if (tagDone) {
            i = close + 1;
        } else {
            emit(s.substr(open, 1));  // a lone '<' is text
            i = open + 1;
        }
    }
    return spans;
}

}  // namespace engine::ui
