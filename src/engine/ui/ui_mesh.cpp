/*
 * Builds quads and cuts a mesh's triangles against convex regions. ClipTo takes each pair of
 * triangle and region in turn and drops the triangle, keeps it whole, or cuts it one half-plane at
 * a time and splits the remaining polygon into triangles. The result grows in a separate mesh that
 * replaces this one at the end, because the source vertices are read throughout.
 */
#include "engine/ui/ui_mesh.h"

#include <cstdint>

namespace engine::ui {

void UiMesh::Quad(const UiRect& r, const UiRect& uv, Color color) {
    uint32_t a = Add(r.min, uv.min, color);
    uint32_t b = Add({r.max.x, r.min.y}, {uv.max.x, uv.min.y}, color);
    uint32_t c = Add(r.max, uv.max, color);
    uint32_t d = Add({r.min.x, r.max.y}, {uv.min.x, uv.max.y}, color);
    Triangle(a, b, c);
    Triangle(a, c, d);
}

namespace {

MeshVertex Mix(const MeshVertex& a, const MeshVertex& b, float t) {
    Color c{LerpUnclamped(a.color.r, b.color.r, t), LerpUnclamped(a.color.g, b.color.g, t),
            LerpUnclamped(a.color.b, b.color.b, t), LerpUnclamped(a.color.a, b.color.a, t)};
    return {a.pos + (b.pos - a.pos) * t, a.uv + (b.uv - a.uv) * t, c};
}

// Sutherland-Hodgman against one half-plane.
void ClipPolygon(std::vector<MeshVertex>& poly, const HalfPlane& h, std::vector<MeshVertex>& scratch) {
    scratch.clear();
    for (size_t i = 0; i < poly.size(); ++i) {
        const MeshVertex& a = poly[i];
        const MeshVertex& b = poly[(i + 1) % poly.size()];
        float fa = h(a.pos), fb = h(b.pos);
        if (fa >= 0) scratch.push_back(a);
        // The edge crosses the line where the signed value reaches zero: fa = 3 and fb = -1 give t
        // = 0.75. The signs differ here, so the divisor cannot be zero.
        if ((fa >= 0) != (fb >= 0)) scratch.push_back(Mix(a, b, fa / (fa - fb)));
    }
    poly.swap(scratch);
}

}  // namespace

void UiMesh::ClipTo(const std::vector<ConvexRegion>& regions) {
    UiMesh out;
    out.textureId = textureId;
    // Triangles wholly inside a region keep their shared vertices; only cut ones get new ones.
    std::vector<uint32_t> kept(vertices.size(), UINT32_MAX);
    auto keep = [&](uint32_t i) {
        if (kept[i] == UINT32_MAX) {
            kept[i] = static_cast<uint32_t>(out.vertices.size());
            out.vertices.push_back(vertices[i]);
        }
        return kept[i];
    };
    std::vector<MeshVertex> poly, scratch;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t tri[3] = {indices[i], indices[i + 1], indices[i + 2]};
        // With no regions at all, every triangle is dropped and the mesh ends up empty.
        for (const ConvexRegion& region : regions) {
            // A region without half-planes leaves `inside` true and keeps the triangle whole.
            // `outside` needs all three corners beyond one same half-plane; a triangle that misses
            // the region past a corner gets through and is cut down to nothing below.
            bool inside = true, outside = false;
            for (const HalfPlane& h : region) {
                int in = 0;
                for (uint32_t v : tri) in += h(vertices[v].pos) >= 0;
                inside &= in == 3;
                outside |= in == 0;
            }
            if (outside) continue;
            if (inside) {
                out.Triangle(keep(tri[0]), keep(tri[1]), keep(tri[2]));
                continue;
            }
            poly = {vertices[tri[0]], vertices[tri[1]], vertices[tri[2]]};
            for (const HalfPlane& h : region) {
                ClipPolygon(poly, h, scratch);
                if (poly.size() < 3) break;
            }
            if (poly.size() < 3) continue;
            uint32_t first = static_cast<uint32_t>(out.vertices.size());
            out.vertices.insert(out.vertices.end(), poly.begin(), poly.end());
            // The cut polygon is convex, so a fan from its first vertex covers it: five points
            // give (0,1,2), (0,2,3) and (0,3,4).
            for (uint32_t k = 1; k + 1 < poly.size(); ++k) out.Triangle(first, first + k, first + k + 1);
        }
    }
    *this = std::move(out);
}

}  // namespace engine::ui
