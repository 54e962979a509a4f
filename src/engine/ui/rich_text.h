#pragma once
// Rich-text tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> ... </color>, and <b> ... </b>.
// Tags nest. Anything that is not a well-formed tag (an unknown tag or colour, a missing '>', a
// closing tag with nothing open) is shown as the text it is; a tag left open runs to the end.
#include "engine/math/math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

struct RichSpan {
    std::string text;
    bool hasColor = false;  // false: the text's own colour
    Color color;
    bool bold = false;
    bool operator==(const RichSpan&) const = default;
};

std::vector<RichSpan> ParseRichText(std::string_view source);

}  // namespace engine::ui
