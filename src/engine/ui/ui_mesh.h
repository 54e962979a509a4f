#pragma once
// The triangles one graphic produces, in its local space (canvas units), before the draw list puts
// them on the screen. One mesh uses one texture.
#include "engine/math/math.h"
#include "engine/ui/ui_geometry.h"

#include <cstdint>
#include <vector>

namespace engine::ui {

// What lies beneath a cover shows through by at most 1 - kCoverAlpha: leaving the scene out there
// moves a pixel by 2.5 steps of 8-bit colour at the very worst, and by less than one under the
// dimmed screen a modal panel stands on (a shop's panel over its outline comes to 0.996).
inline constexpr float kCoverAlpha = 0.99f;

struct MeshVertex {
    Vector2 pos;
    Vector2 uv;
    Color color;
};

// Keeps the points where a*x + b*y + c >= 0.
struct HalfPlane {
    float a = 0, b = 0, c = 0;
    float operator()(Vector2 p) const { return a * p.x + b * p.y + c; }
};
// A convex region: the intersection of its half-planes (none = the whole plane).
using ConvexRegion = std::vector<HalfPlane>;

struct UiMesh {
    uint32_t textureId = 0;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // A rectangle the mesh covers with at least kCoverAlpha (see UiDrawList's cover), or empty.
    UiRect cover;

    void Clear() {
        vertices.clear();
        indices.clear();
        cover = {};
    }
    bool Empty() const { return indices.empty(); }
    uint32_t Add(Vector2 pos, Vector2 uv, Color color) {
        vertices.push_back({pos, uv, color});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // `uv.min` is the texture coordinate at the rectangle's bottom-left corner.
    void Quad(const UiRect& r, const UiRect& uv, Color color);
    // Keeps only the parts of every triangle inside the union of `regions` (which must not overlap),
    // interpolating texture coordinates and colours along the cuts.
    void ClipTo(const std::vector<ConvexRegion>& regions);
};

}  // namespace engine::ui
