/*
 * Loads up to three font faces with stb_truetype, answers text metrics from them and bakes glyph
 * bitmaps on demand into one single-channel atlas. Metrics are kept in font units and scaled to
 * the size asked for, so they do not depend on the size a glyph is baked at. Glyph looks for a
 * cached entry first, otherwise reserves room on a shelf and rasterises there. When the atlas can
 * grow no further it is emptied and the generation goes up, which tells callers that glyph
 * positions they hold are no longer valid.
 */
#include "engine/ui/font_library.h"

#include "engine/log/log.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine::ui {

// Holds the font file's bytes beside the stb_truetype state that points into them, so data_ must
// stay untouched for as long as info_ is used. The const lookups fill mutable caches, so sharing a
// face between threads would need a lock.
class FontFace {
public:
    // Opens at the end of the file so that tellg gives its size. An empty file or a failed read
    // leaves data_ empty and takes the same exit as a malformed font; a file that cannot be opened
    // returns null without a warning.
    static std::unique_ptr<FontFace> Load(const std::string& path) {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (!in) return nullptr;
        auto face = std::unique_ptr<FontFace>(new FontFace());
        std::streamoff size = in.tellg();
        face->data_.resize(size > 0 ? static_cast<size_t>(size) : 0);
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(face->data_.data()), static_cast<std::streamsize>(face->data_.size()))) face->data_.clear();
        int offset = face->data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data_.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&face->info_, face->data_.data(), offset)) {
            log::Warning("ui: " + path + " is not a font stb_truetype can read");
            return nullptr;
        }
        stbtt_GetFontVMetrics(&face->info_, &face->ascent_, &face->descent_, &face->lineGap_);
        return face;
    }

    // Pixels per font unit, with size as the em height: at 2048 units per em, size 32 gives 1/64,
    // so an advance of 1024 units is 16 pixels.
    float Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info_, size); }
    int GlyphIndex(uint32_t cp) const {
        auto it = index_.find(cp);
        if (it != index_.end()) return it->second;
        // stb_truetype returns 0, the missing-glyph shape, for a codepoint the font lacks; that
        // answer is cached too.
        int g = stbtt_FindGlyphIndex(&info_, static_cast<int>(cp));
        index_.emplace(cp, g);
        return g;
    }
    int AdvanceUnits(uint32_t cp) const {
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info_, GlyphIndex(cp), &advance, &bearing);
        return advance;
    }
    int KernUnits(uint32_t a, uint32_t b) const {
        // The left codepoint fills the high half, so AV and VA are separate entries.
        uint64_t key = (static_cast<uint64_t>(a) << 32) | b;
        auto it = kern_.find(key);
        if (it != kern_.end()) return it->second;
        int k = stbtt_GetGlyphKernAdvance(&info_, GlyphIndex(a), GlyphIndex(b));
        kern_.emplace(key, k);
        return k;
    }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int lineGap() const { return lineGap_; }
    const stbtt_fontinfo* info() const { return &info_; }

private:
    FontFace() = default;
    std::vector<unsigned char> data_;
    stbtt_fontinfo info_{};
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    mutable std::unordered_map<uint32_t, int> index_;
    mutable std::unordered_map<uint64_t, int> kern_;
};

namespace {

const char* const kFontDirs[] = {
    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",   "/usr/share/fonts/TTF",
    "/usr/local/share/fonts",           "/usr/share/fonts/truetype", "/usr/share/fonts/opentype/league-spartan",
};

std::string FindFont(const char* file) {
    for (const char* dir : kFontDirs) {
        std::filesystem::path p = std::filesystem::path(dir) / file;
        std::error_code ec;
        // With the error_code overload a missing directory counts as no match instead of throwing.
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

// Fallback metrics without a font: a rough average of a sans face.
constexpr float kFallbackAdvance = 0.55f, kFallbackAscent = 0.8f, kFallbackDescent = -0.2f;

// Must stay in ascending order, because BakeSize takes the first entry that is large enough.
constexpr int kBakeSizes[] = {8, 10, 12, 14, 16, 19, 23, 27, 32, 38, 45, 54, 64, 76, 90, 108, 128, 152, 181, 215, 256};

}  // namespace

FontLibrary::FontLibrary(uint32_t textureId)
    : FontLibrary(textureId, FindFont("DejaVuSans.ttf"), FindFont("DejaVuSans-Bold.ttf"),
                  FindFont("LeagueSpartan-Bold.otf")) {}

FontLibrary::FontLibrary(uint32_t textureId, const std::string& regularPath, const std::string& boldPath,
                         const std::string& displayPath) {
    if (!regularPath.empty()) regular_ = FontFace::Load(regularPath);
    if (!boldPath.empty()) bold_ = FontFace::Load(boldPath);
    if (!displayPath.empty()) display_ = FontFace::Load(displayPath);
    // Only the regular face is checked here, as Face ends its fallback there.
    if (!regular_) {
        std::string where = regularPath.empty() ? "DejaVuSans.ttf not found in the font directories" : regularPath + " did not load";
        log::Warning("ui: " + where + " (install fonts-dejavu-core); text is laid out but not drawn");
    }
    atlas_.id = textureId;
    atlas_.width = kAtlasWidth;
    atlas_.channels = 1;
    // Comes after the width is set, since the pixel buffer is sized from it.
    ResetAtlas();
}

FontLibrary::~FontLibrary() = default;

bool FontLibrary::HasFont() const { return regular_ != nullptr; }

// Display falls back to bold and then regular, bold to regular. The result is null when none of
// these loaded, and callers must check for it.
const FontFace* FontLibrary::Face(FontStyle style) const {
    if (style == FontStyle::Display && display_) return display_.get();
    if (style != FontStyle::Normal && bold_) return bold_.get();
    return regular_.get();
}

float FontLibrary::Advance(FontStyle style, uint32_t codepoint, float size) const {
    const FontFace* f = Face(style);
    return f ? static_cast<float>(f->AdvanceUnits(codepoint)) * f->Scale(size) : kFallbackAdvance * size;
}

float FontLibrary::Kerning(FontStyle style, uint32_t left, uint32_t right, float size) const {
    const FontFace* f = Face(style);
    return f ? static_cast<float>(f->KernUnits(left, right)) * f->Scale(size) : 0.0f;
}

float FontLibrary::Ascent(FontStyle style, float size) const {
    const FontFace* f = Face(style);
    return f ? static_cast<float>(f->ascent()) * f->Scale(size) : kFallbackAscent * size;
}

float FontLibrary::Descent(FontStyle style, float size) const {
    const FontFace* f = Face(style);
    return f ? static_cast<float>(f->descent()) * f->Scale(size) : kFallbackDescent * size;
}

// Descent is negative below the baseline, so subtracting it adds to the height. Without a face the
// line is exactly size high: 0.8 + 0.2.
float FontLibrary::LineHeight(FontStyle style, float size) const {
    const FontFace* f = Face(style);
    if (!f) return (kFallbackAscent - kFallbackDescent) * size;
    return static_cast<float>(f->ascent() - f->descent() + f->lineGap()) * f->Scale(size);
}

// Rounds up to a listed size, so 20 gives 23 and nearby sizes share glyphs; anything above 256
// gets 256.
int FontLibrary::BakeSize(float pixelSize) {
    for (int s : kBakeSizes)
        if (static_cast<float>(s) >= pixelSize) return s;
    return kBakeSizes[std::size(kBakeSizes) - 1];
}

// Invalidates the pointers Glyph has returned as well as the atlas positions. The generation moves
// only here, while the version also moves with each baked bitmap.
void FontLibrary::ResetAtlas() {
    glyphs_.clear();
    shelves_.clear();
    shelfBottom_ = 0;
    atlas_.height = 256;
    atlas_.pixels.assign(static_cast<size_t>(atlas_.width) * atlas_.height, 0);
    ++generation_;
    ++atlas_.version;
}

// Shelf packing: glyphs of similar height share a row; the atlas grows downwards when full.
bool FontLibrary::Reserve(int w, int h, int& x, int& y) {
    if (w > atlas_.width || h > kAtlasMaxHeight) return false;
    for (Shelf& s : shelves_) {
        // A shelf accepts heights from three quarters of its own up to all of it: one of 40 takes
        // 30 to 40, and a 29 goes elsewhere rather than waste the space above it.
        if (h <= s.height && h * 4 >= s.height * 3 && s.x + w <= atlas_.width) {
            x = s.x;
            y = s.y;
            s.x += w;
            return true;
        }
    }
    while (shelfBottom_ + h > atlas_.height) {
        if (atlas_.height >= kAtlasMaxHeight) return false;
        // Only the height grows, so existing rows keep their offsets in the buffer and placed
        // glyphs keep their pixel positions.
        atlas_.height *= 2;
        atlas_.pixels.resize(static_cast<size_t>(atlas_.width) * atlas_.height, 0);
    }
    shelves_.push_back({shelfBottom_, h, w});
    x = 0;
    y = shelfBottom_;
    shelfBottom_ += h;
    return true;
}

const AtlasGlyph* FontLibrary::Glyph(FontStyle style, uint32_t codepoint, int bakeSize) {
    const FontFace* f = Face(style);
    if (!f) return nullptr;
    // A face that fell back is keyed as the face it fell back to.
    style = f == display_.get() ? FontStyle::Display : f == bold_.get() ? FontStyle::Bold : FontStyle::Normal;
    // The codepoint takes bits 0 to 23, the bake size starts at bit 24 and the style at bit 40, so
    // the bake size must stay below 65536 to keep keys distinct.
    uint64_t key = (static_cast<uint64_t>(style) << 40) | (static_cast<uint64_t>(bakeSize) << 24) | (codepoint & 0xffffffu);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

    float scale = f->Scale(static_cast<float>(bakeSize));
    int glyph = f->GlyphIndex(codepoint);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen position on the baseline with y pointing down, so y0 is
    // usually negative.
    stbtt_GetGlyphBitmapBox(f->info(), glyph, scale, scale, &x0, &y0, &x1, &y1);
    AtlasGlyph g;
    g.bakeSize = bakeSize;
    g.offsetX = x0;
    g.offsetY = y0;
    int w = x1 - x0, h = y1 - y0;
    // A glyph with no pixels, such as a space, takes no atlas room but is still cached below.
    if (w > 0 && h > 0) {
        int ax = 0, ay = 0;
        // One pixel of padding on each side keeps filtering from reading the neighbours.
        if (!Reserve(w + 2, h + 2, ax, ay)) {
            ResetAtlas();
            // A second failure means the glyph does not fit even an empty atlas, so null is
            // returned and nothing is cached.
            if (!Reserve(w + 2, h + 2, ax, ay)) return nullptr;
        }
        g.x = ax + 1;
        g.y = ay + 1;
        g.w = w;
        g.h = h;
        // The address is taken after Reserve, which may reallocate the pixels. The atlas width as
        // stride puts each bitmap row on its own atlas row.
        stbtt_MakeGlyphBitmap(f->info(), &atlas_.pixels[static_cast<size_t>(g.y) * atlas_.width + g.x], w, h,
                              atlas_.width, scale, scale, glyph);
        ++atlas_.version;
    }
    // Stored last because a reset above would have cleared the entry.
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace engine::ui
