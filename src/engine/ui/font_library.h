#pragma once
// The interface's faces (DejaVu Sans regular and bold for reading, League Spartan Bold for titles
// and numbers) and the alpha atlas their glyphs are baked into on demand. Metrics come straight from the font at any size, so text lays out the same
// headless; only drawing bakes bitmaps. Glyphs are baked at a ladder of sizes (steps of about 19%)
// and drawn slightly scaled down, so a scale tween does not bake every size it passes through.
// Without a font file everything still lays out with rough fixed metrics and nothing is drawn.
#include "engine/core/enum_names.h"
#include "engine/ui/ui_draw_list.h"

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::ui {

// Display: the title and number face; without its file it falls back to bold, then regular.
enum class FontStyle { Normal, Bold, Display };

// A glyph's bitmap in the atlas and its placement relative to the pen on the baseline, in pixels of
// its bake size, y down (as the font rasteriser gives it).
struct AtlasGlyph {
    int x = 0, y = 0, w = 0, h = 0;  // atlas pixels; w == 0 for glyphs with no ink (space)
    int offsetX = 0, offsetY = 0;    // top-left corner of the bitmap from the pen
    int bakeSize = 0;
};

class FontFace;

class FontLibrary {
public:
    // Loads the faces from the usual font directories; logs one line and carries on without them.
    explicit FontLibrary(uint32_t textureId);
    // Loads the faces from the given files (tests, or a game that ships its own font).
    FontLibrary(uint32_t textureId, const std::string& regularPath, const std::string& boldPath,
                const std::string& displayPath = {});
    ~FontLibrary();

    bool HasFont() const;
    // Metrics at `size` canvas units per em.
    float Advance(FontStyle style, uint32_t codepoint, float size) const;
    float Kerning(FontStyle style, uint32_t left, uint32_t right, float size) const;
    float Ascent(FontStyle style, float size) const;
    float Descent(FontStyle style, float size) const;  // negative: below the baseline
    float LineHeight(FontStyle style, float size) const;

    // The bake size for text drawn `pixelSize` screen pixels per em.
    static int BakeSize(float pixelSize);
    // The baked glyph, baking it first if needed; null without a font. May reset the atlas when it
    // is full, which bumps `generation()` and invalidates earlier results.
    const AtlasGlyph* Glyph(FontStyle style, uint32_t codepoint, int bakeSize);
    const UiTexture& texture() const { return atlas_; }
    uint64_t generation() const { return generation_; }

    static constexpr int kAtlasWidth = 1024;
    static constexpr int kAtlasMaxHeight = 2048;

private:
    const FontFace* Face(FontStyle style) const;
    bool Reserve(int w, int h, int& x, int& y);
    void ResetAtlas();

    struct Shelf {
        int y, height, x;
    };
    std::unique_ptr<FontFace> regular_, bold_, display_;
    UiTexture atlas_;
    std::vector<Shelf> shelves_;
    int shelfBottom_ = 0;
    uint64_t generation_ = 0;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
};

}  // namespace engine::ui

SG_ENUM_NAMES(engine::ui::FontStyle, {engine::ui::FontStyle::Normal, "Normal"}, {engine::ui::FontStyle::Bold, "Bold"},
              {engine::ui::FontStyle::Display, "Display"});
