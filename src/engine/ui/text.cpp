/*
 * Turns a text component's fields into glyph quads. BuildMesh takes positioned glyphs from Layout,
 * which lays the text out again only when the text, its settings, the box or minFontSize differ
 * from the previous call. Layout also leaves the size it settled on in shownSize_, so BuildMesh
 * has to call it before reading that.
 */
#include "engine/ui/text.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

#include <algorithm>

namespace engine::ui {

TextSettings Text::Settings() const {
    const FontStyle style = display ? FontStyle::Display : bold ? FontStyle::Bold : FontStyle::Normal;
    return {fontSize, alignment, wrap, lineSpacing, style, DrawColor(), richText};
}

// Colour counts too, because each laid-out glyph carries its own colour into the mesh.
bool Text::Key::Matches(const std::string& t, const TextSettings& s, Vector2 sz) const {
    const TextSettings& k = settings;
    return text == t && size == sz && k.fontSize == s.fontSize && k.alignment == s.alignment && k.wrap == s.wrap &&
           k.lineSpacing == s.lineSpacing && k.style == s.style && k.color == s.color && k.richText == s.richText;
}

const TextLayout& Text::Layout(FontLibrary& fonts, Vector2 size) {
    const TextSettings s = Settings();
    if (!cached_ || !key_.Matches(text, s, size) || keyMin_ != minFontSize) {
        TextSettings fitted = s;
        layout_ = LayOutText(fonts, text, fitted, size);
        // Steps of 8%, a few layouts at most, and only when the text or its box changed.
        while (minFontSize > 0 && fitted.fontSize > minFontSize &&
               (layout_.size.x > size.x + 0.5f || layout_.size.y > size.y + 0.5f)) {
            // With fontSize 20 and minFontSize 18 the sizes tried are 20, 18.4 and 18; the text
            // may still overflow at the last one.
            fitted.fontSize = std::max(minFontSize, fitted.fontSize * 0.92f);
            layout_ = LayOutText(fonts, text, fitted, size);
        }
        // The key holds the requested settings, not the fitted ones; otherwise shrunken text would
        // miss the cache on every call.
        key_ = {text, s, size};
        keyMin_ = minFontSize;
        shownSize_ = fitted.fontSize;
        cached_ = true;
    }
    return layout_;
}

Vector2 Text::PreferredSize() {
    UiModule* m = Engine::Exists() ? Engine::Get().GetModule<UiModule>() : nullptr;
    if (!m) return {0, 0};
    auto* rect = GetComponent<RectTransform>();
    return Layout(m->fonts(), rect ? rect->Size() : Vector2{0, 0}).size;
}

void Text::BuildMesh(const GraphicContext& ctx, Vector2 size, UiMesh& out) {
    out.Clear();
    out.textureId = ctx.fonts.texture().id;
    const TextLayout& layout = Layout(ctx.fonts, size);
    if (layout.glyphs.empty() || !ctx.fonts.HasFont()) return;
    int bake = FontLibrary::BakeSize(shownSize_ * ctx.pixelsPerUnit);
    // At a shown size of 20 baked at 40, k is 0.5, so a glyph 30 atlas pixels wide spans 15 units.
    float k = shownSize_ / static_cast<float>(bake);  // local units per bake pixel
    for (const LaidGlyph& g : layout.glyphs) {
        const AtlasGlyph* a = ctx.fonts.Glyph(g.style, g.codepoint, bake);
        if (!a || a->w == 0) continue;
        // Glyph offsets count downwards from the pen while local y points up, so offsetY + h gives
        // the bottom edge.
        UiRect quad{{g.pen.x + static_cast<float>(a->offsetX) * k, g.pen.y - static_cast<float>(a->offsetY + a->h) * k},
                    {g.pen.x + static_cast<float>(a->offsetX + a->w) * k, g.pen.y - static_cast<float>(a->offsetY) * k}};
        // Atlas pixels for now: the atlas may still grow while later glyphs are baked.
        UiRect px{{static_cast<float>(a->x), static_cast<float>(a->y + a->h)},
                  {static_cast<float>(a->x + a->w), static_cast<float>(a->y)}};
        out.Quad(quad, px, g.color);
    }
    const UiTexture& atlas = ctx.fonts.texture();
    Vector2 texel{1.0f / static_cast<float>(atlas.width), 1.0f / static_cast<float>(atlas.height)};
    for (MeshVertex& v : out.vertices) v.uv *= texel;
}

SG_TYPE(Text, Graphic) {
    SG_FIELD(text);
    SG_FIELD(fontSize);
    SG_FIELD(alignment);
    SG_FIELD(bold);
    SG_FIELD(display);
    SG_FIELD(richText);
    SG_FIELD(wrap);
    SG_FIELD(lineSpacing);
    SG_FIELD(minFontSize);
}

}  // namespace engine::ui
