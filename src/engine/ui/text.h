#pragma once
// A text element: a string in one size and alignment, with rich-text colour and bold tags.
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

#include <string>

namespace engine::ui {

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool richText = true;
    bool wrap = false;
    float lineSpacing = 1;

    // The layout in a rectangle of `size`; cached until a setting or the size changes.
    const TextLayout& Layout(FontLibrary& fonts, Vector2 size);
    // Width of the widest line and height of all lines, in canvas units (0 without an interface module).
    Vector2 PreferredSize();

    void BuildMesh(const GraphicContext& ctx, Vector2 size, UiMesh& out) override;

private:
    TextSettings Settings() const;
    struct Key {
        std::string text;
        TextSettings settings;
        Vector2 size;
        bool Matches(const std::string& t, const TextSettings& s, Vector2 sz) const;
    };
    Key key_;
    bool cached_ = false;
    TextLayout layout_;
};

}  // namespace engine::ui
