/*
 * Walks the elements in order, lets each active graphic fill a mesh, moves its vertices to screen
 * pixels and appends them to the list's shared vertex and index arrays. A draw command covers a
 * run of consecutive indices, so an element either extends the last command or opens a new one. On
 * the way the list also gathers the atlas textures in use and the largest rectangle a graphic
 * reports as its cover. Building bakes glyphs as a side effect, which is why a whole pass may have
 * to be repeated.
 */
#include "engine/ui/draw_list_builder.h"

#include "engine/ui/font_library.h"
#include "engine/ui/icon_atlas.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

uint32_t PackColor(const Color& c) {
    auto byte = [](float v) { return static_cast<uint32_t>(Clamp01(v) * 255.0f + 0.5f); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

namespace {

// Keeps a graphic's cover as the list's when it is larger: in whole pixels inside it, within the
// screen and the graphic's clip, and only while the element is not turned.
void Cover(const UiElement& e, const UiRect& local, const UiRect& screen, UiDrawList& out) {
    const Affine2& m = e.node.toScreen;
    // The bounds of a turned rectangle are larger than the rectangle itself and would claim
    // corners it does not cover.
    if (std::fabs(m.x.y) > 1e-6f || std::fabs(m.y.x) > 1e-6f) return;
    UiRect r = m.Bounds(local);
    r.min = glm::max(r.min, screen.min);
    r.max = glm::min(r.max, screen.max);
    if (e.clip.active) {
        r.min = glm::max(r.min, e.clip.rect.min);
        r.max = glm::min(r.max, e.clip.rect.max);
    }
    // Rounding inwards leaves out partly covered pixels: an edge pair of 10.2 and 20.8 gives 11 to
    // 20.
    const int x0 = static_cast<int>(std::ceil(r.min.x)), y0 = static_cast<int>(std::ceil(r.min.y));
    const int x1 = static_cast<int>(std::floor(r.max.x)), y1 = static_cast<int>(std::floor(r.max.y));
    if (x1 <= x0 || y1 <= y0 ||
        static_cast<int64_t>(x1 - x0) * (y1 - y0) <= static_cast<int64_t>(out.coverW) * out.coverH)
        return;
    out.coverX = x0, out.coverY = y0, out.coverW = x1 - x0, out.coverH = y1 - y0;
}

void Build(const std::vector<UiElement>& elements, const IconAtlas& icons, FontLibrary& fonts, Vector2 screen,
           UiDrawList& out) {
    out.Clear();
    const UiRect screenRect{{0, 0}, screen};
    UiMesh mesh;
    auto texture = [&](uint32_t id) -> const UiTexture* {
        return id == icons.textureId() ? &icons.texture() : id == fonts.texture().id ? &fonts.texture() : nullptr;
    };
    for (const UiElement& e : elements) {
        Graphic* g = e.graphic.Get();
        if (!g || !g->isActiveAndEnabled()) continue;
        GraphicContext ctx{icons, fonts, e.node.toScreen.UniformScale()};
        g->BuildMesh(ctx, e.node.size, mesh);
        if (mesh.Empty()) continue;

        // Inverted infinite bounds let the first vertex set both corners.
        UiRect bounds{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
        bool seen = false;
        for (MeshVertex& v : mesh.vertices) {
            v.pos = e.node.toScreen.Apply(v.pos);
            bounds.min = glm::min(bounds.min, v.pos);
            bounds.max = glm::max(bounds.max, v.pos);
            seen |= v.color.a > 0;
        }
        if (!bounds.Overlaps(screenRect) || (e.clip.active && !bounds.Overlaps(e.clip.rect))) continue;
        // Blending leaves the screen as it was under a fully transparent mesh (a faded-out veil, an
        // invisible touch area): drawing it would only cost fill.
        if (!seen) continue;

        const UiTexture* tex = mesh.textureId == kNoTexture ? nullptr : texture(mesh.textureId);
        // An id that belongs to neither atlas drops the mesh, while kNoTexture goes on with a null
        // tex.
        if (!tex && mesh.textureId != kNoTexture) continue;
        float effect = g->GetMaterialValue(kEffectAmount, 0);
        if (tex && std::find(out.textures.begin(), out.textures.end(), tex) == out.textures.end()) out.textures.push_back(tex);
        UiDrawCommand* cmd = out.commands.empty() ? nullptr : &out.commands.back();
        // Clips are compared after the same truncation to int that the command stores, so
        // rectangles that differ only by a fraction still share a batch.
        bool sameClip = cmd && cmd->clipped == e.clip.active &&
                        (!e.clip.active || (cmd->clipX == static_cast<int>(e.clip.rect.min.x) &&
                                            cmd->clipY == static_cast<int>(e.clip.rect.min.y) &&
                                            cmd->clipW == static_cast<int>(e.clip.rect.width()) &&
                                            cmd->clipH == static_cast<int>(e.clip.rect.height())));
        // Only the last command is a candidate: joining an earlier one would draw this mesh
        // beneath the commands in between.
        if (!cmd || cmd->textureId != mesh.textureId || !sameClip || cmd->effectAmount != effect) {
            UiDrawCommand c;
            c.textureId = mesh.textureId;
            c.clipped = e.clip.active;
            if (e.clip.active) {
                c.clipX = static_cast<int>(e.clip.rect.min.x);
                c.clipY = static_cast<int>(e.clip.rect.min.y);
                c.clipW = static_cast<int>(e.clip.rect.width());
                c.clipH = static_cast<int>(e.clip.rect.height());
            }
            c.effectAmount = effect;
            c.firstIndex = static_cast<uint32_t>(out.indices.size());
            out.commands.push_back(c);
            // push_back may move the commands, so the pointer is taken again before indexCount is
            // raised below.
            cmd = &out.commands.back();
        }
        if (!mesh.cover.Empty()) Cover(e, mesh.cover, screenRect, out);
        // Mesh indices count from 0 within their mesh. After 4 vertices already in the list, index
        // 2 becomes 6.
        uint32_t base = static_cast<uint32_t>(out.vertices.size());
        for (const MeshVertex& v : mesh.vertices) out.vertices.push_back({v.pos.x, v.pos.y, v.uv.x, v.uv.y, PackColor(v.color)});
        for (uint32_t i : mesh.indices) out.indices.push_back(base + i);
        cmd->indexCount += static_cast<uint32_t>(mesh.indices.size());
    }
}

}  // namespace

void BuildDrawList(const std::vector<UiElement>& elements, const IconAtlas& icons, FontLibrary& fonts, Vector2 screen,
                   UiDrawList& out) {
    // Read before the first pass so that a reset during it shows as a difference. Build clears the
    // list first, so the second pass leaves nothing of the stale one.
    uint64_t generation = fonts.generation();
    Build(elements, icons, fonts, screen, out);
    // A full glyph atlas starts over while baking; glyphs placed before that point at stale pixels.
    if (fonts.generation() != generation) Build(elements, icons, fonts, screen, out);
}

}  // namespace engine::ui
