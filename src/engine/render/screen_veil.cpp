#include "engine/render/screen_veil.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

// Half a pixel of slack: layout rounds rectangles to whole pixels.
constexpr float kSlack = 0.5f;

bool CoversScreen(const ui::UiDrawCommand& c, int w, int h) {
    if (c.textureId != ui::kNoTexture || c.effectAmount != 0) return false;
    return !c.clipped || (c.clipX <= 0 && c.clipY <= 0 && c.clipX + c.clipW >= w && c.clipY + c.clipH >= h);
}

// Which corner of the box a vertex is (bit 0: right, bit 1: top), or -1 when it is none.
int Corner(const ui::UiVertex& v, float x0, float y0, float x1, float y1) {
    int cx = std::abs(v.x - x0) <= kSlack ? 0 : std::abs(v.x - x1) <= kSlack ? 1 : -1;
    int cy = std::abs(v.y - y0) <= kSlack ? 0 : std::abs(v.y - y1) <= kSlack ? 2 : -1;
    return cx < 0 || cy < 0 ? -1 : cx | cy;
}

// Whether the six indices at `at` are two triangles that tile one screen-covering rectangle of
// one colour.
bool IsVeil(const ui::UiDrawList& list, uint32_t at, int w, int h) {
    const ui::UiVertex* v[6];
    for (int i = 0; i < 6; ++i) v[i] = &list.vertices[list.indices[at + i]];
    float x0 = v[0]->x, x1 = v[0]->x, y0 = v[0]->y, y1 = v[0]->y;
    for (const ui::UiVertex* p : v) {
        if (p->rgba != v[0]->rgba) return false;
        x0 = std::min(x0, p->x), x1 = std::max(x1, p->x), y0 = std::min(y0, p->y), y1 = std::max(y1, p->y);
    }
    if (x0 > kSlack || y0 > kSlack || x1 < w - kSlack || y1 < h - kSlack) return false;
    // Each triangle holds three distinct corners; together they tile the box only when the
    // corners they leave out are opposite ones.
    int missing[2];
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        for (int i = 0; i < 3; ++i) {
            int c = Corner(*v[t * 3 + i], x0, y0, x1, y1);
            if (c < 0 || (seen & (1 << c))) return false;
            seen |= 1 << c;
        }
        missing[t] = __builtin_ctz(~seen & 0xf);
    }
    return (missing[0] ^ missing[1]) == 3;
}

}  // namespace

ScreenVeil FindScreenVeil(const ui::UiDrawList& list, int screenWidth, int screenHeight) {
    ScreenVeil veil;
    const size_t indexCount = list.indices.size(), vertexCount = list.vertices.size();
    for (size_t ci = 0; ci < list.commands.size(); ++ci) {
        const ui::UiDrawCommand& c = list.commands[ci];
        if (!CoversScreen(c, screenWidth, screenHeight) || c.firstIndex > indexCount ||
            c.indexCount > indexCount - c.firstIndex)
            continue;
        for (uint32_t at = c.firstIndex; at + 6 <= c.firstIndex + c.indexCount; at += 3) {
            bool inRange = true;
            for (uint32_t i = at; i < at + 6; ++i) inRange = inRange && list.indices[i] < vertexCount;
            if (!inRange || !IsVeil(list, at, screenWidth, screenHeight)) continue;
            const uint32_t rgba = list.vertices[list.indices[at]].rgba;
            const float a = static_cast<float>(rgba >> 24) / 255.0f;
            const Vector3 colour{static_cast<float>(rgba & 0xff) / 255.0f,
                                 static_cast<float>((rgba >> 8) & 0xff) / 255.0f,
                                 static_cast<float>((rgba >> 16) & 0xff) / 255.0f};
            veil = {true, ci, at, {1 - a, colour * a}};
        }
    }
    return veil;
}

}  // namespace engine::render
