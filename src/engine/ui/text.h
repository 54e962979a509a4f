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
    bool display = false;  // the title and number face instead of the reading one
    bool richText = true;
    bool wrap = false;
    float lineSpacing = 1;
    // Above 0: a text that does not fit its rectangle is drawn smaller, down to this size.
    float minFontSize = 0;

    // The layout in a rectangle of `size`; cached until a setting or the size changes.
    const TextLayout& Layout(FontLibrary& fonts, Vector2 size);
    // Width of the widest line and height of all lines, in canvas units (0 without an interface module).
    Vector2 PreferredSize();
    // The size the last layout drew at: `fontSize`, or less where `minFontSize` let it shrink.
    float ShownFontSize() const { return shownSize_; }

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
    float keyMin_ = 0;
    float shownSize_ = 0;
    bool cached_ = false;
    TextLayout layout_;
};

}  // namespace engine::ui
