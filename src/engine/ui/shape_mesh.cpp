#include "engine/ui/shape_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

constexpr float kTwoPi = 6.2831853f;

struct OutlinePoint {
    Vector2 p;
    Vector2 n;  // outward unit normal
};

// About one segment per six screen pixels of edge, within sane bounds.
int Segments(float radiusLocal, float pixel, int minimum) {
    float px = radiusLocal / std::max(pixel, 1e-6f);
    return std::clamp(static_cast<int>(std::ceil(kTwoPi * px / 6.0f)), minimum, 96);
}

std::vector<OutlinePoint> EllipseOutline(Vector2 c, Vector2 radii, int n) {
    std::vector<OutlinePoint> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        float a = kTwoPi * static_cast<float>(i) / static_cast<float>(n);
        float ca = std::cos(a), sa = std::sin(a);
        out.push_back({c + Vector2{radii.x * ca, radii.y * sa}, Normalized(Vector2{ca / radii.x, sa / radii.y})});
    }
    return out;
}

Color Faded(Color c) { return {c.r, c.g, c.b, 0}; }

// The solid inside of a convex outline (counter-clockwise) in bands running from one side to the
// other, bottom to top, and a soft fringe across the outline. Wide bands rather than a fan of
// slivers from the centre: a rasteriser shades whole blocks inside a wide triangle, but every block
// a sliver touches only in part, so a fan costs several times its area.
void AppendConvex(UiMesh& m, const std::vector<OutlinePoint>& outline, const ShapeStyle& s) {
    if (outline.size() < 3) return;
    float h = s.pixel * 0.5f;
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (const OutlinePoint& o : outline) {
        m.Add(o.p - o.n * h, s.uv, s.color);
        m.Add(o.p + o.n * h, s.uv, Faded(s.color));
    }
    const uint32_t n = static_cast<uint32_t>(outline.size());
    auto inner = [&](uint32_t i) { return first + 2 * (i % n); };
    auto y = [&](uint32_t i) { return m.vertices[inner(i)].pos.y; };
    // From the lowest point, one chain climbs forwards (counter-clockwise: the right side) and the
    // other backwards; each band joins the two and steps up the chain whose next point is lower.
    uint32_t bottom = 0;
    for (uint32_t i = 1; i < n; ++i)
        if (y(i) < y(bottom)) bottom = i;
    uint32_t right = bottom + 1, left = bottom + n - 1;  // left counts down; indices taken modulo n
    m.Triangle(inner(bottom), inner(right), inner(left));
    while (left - right > 1) {
        if (y(right + 1) <= y(left - 1)) {
            m.Triangle(inner(left), inner(right), inner(right + 1));
            ++right;
        } else {
            m.Triangle(inner(left), inner(right), inner(left - 1));
            --left;
        }
    }
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t in0 = first + 2 * i, out0 = in0 + 1;
        uint32_t in1 = first + 2 * ((i + 1) % n), out1 = in1 + 1;
        m.Triangle(in0, out0, out1);
        m.Triangle(in0, out1, in1);
    }
}

}  // namespace

void AppendRect(UiMesh& m, const UiRect& r, const ShapeStyle& s) { m.Quad(r, {s.uv, s.uv}, s.color); }

namespace {

// A rounded rectangle's outline counter-clockwise from the bottom-right, `perCorner` steps a
// quarter turn; radius 0 gives each corner's point perCorner + 1 times.
std::vector<OutlinePoint> RoundedOutline(const UiRect& r, float radius, int perCorner) {
    const Vector2 centers[4] = {{r.max.x - radius, r.min.y + radius},
                                {r.max.x - radius, r.max.y - radius},
                                {r.min.x + radius, r.max.y - radius},
                                {r.min.x + radius, r.min.y + radius}};
    std::vector<OutlinePoint> outline;
    outline.reserve(4 * (perCorner + 1));
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i <= perCorner; ++i) {
            float a = kTwoPi * (static_cast<float>(k - 1) + static_cast<float>(i) / perCorner) / 4.0f;
            Vector2 n{std::cos(a), std::sin(a)};
            outline.push_back({centers[k] + n * radius, n});
        }
    }
    return outline;
}

// The band between an outline and the rectangle `core` inside it, each outline point joined to the
// core corner `corner(i)` (0-3 counter-clockwise from the bottom-right, never going back): hard on
// the inside, and on the outside either hard or with the same soft fringe as AppendConvex.
template <class Corner>
void AppendBand(UiMesh& m, const std::vector<OutlinePoint>& outline, const UiRect& core, Corner corner, bool soft,
                const ShapeStyle& s) {
    const uint32_t n = static_cast<uint32_t>(outline.size());
    if (n < 3) return;
    const float h = soft ? s.pixel * 0.5f : 0.0f;
    const uint32_t first = static_cast<uint32_t>(m.vertices.size());
    const Vector2 corners[4] = {{core.max.x, core.min.y}, core.max, {core.min.x, core.max.y}, core.min};
    const uint32_t inner = first;
    for (const Vector2& c : corners) m.Add(c, s.uv, s.color);
    const uint32_t stride = soft ? 2 : 1, edge = first + 4;
    for (const OutlinePoint& o : outline) {
        m.Add(o.p - o.n * h, s.uv, s.color);
        if (soft) m.Add(o.p + o.n * h, s.uv, Faded(s.color));
    }
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t j = (i + 1) % n, a = edge + stride * i, b = edge + stride * j;
        const uint32_t ci = inner + corner(i), cj = inner + corner(j);
        m.Triangle(ci, a, b);
        if (cj != ci) m.Triangle(ci, b, cj);
        if (soft) {
            m.Triangle(a, a + 1, b + 1);
            m.Triangle(a, b + 1, b);
        }
    }
}

std::vector<OutlinePoint> RectOutline(const UiRect& r) {
    return {{{r.max.x, r.min.y}, {}}, {r.max, {}}, {{r.min.x, r.max.y}, {}}, {r.min, {}}};
}

}  // namespace

void AppendRoundedRect(UiMesh& m, const UiRect& r, float radius, const ShapeStyle& s) {
    radius = std::min({radius, r.width() * 0.5f, r.height() * 0.5f});
    if (radius <= s.pixel) {
        AppendRect(m, r, s);
        return;
    }
    AppendConvex(m, RoundedOutline(r, radius, std::max(2, Segments(radius, s.pixel, 8) / 4)), s);
}

void AppendRectAround(UiMesh& m, const UiRect& r, const UiRect& core, const ShapeStyle& s) {
    AppendBand(m, RectOutline(r), core, [](uint32_t i) { return i; }, false, s);
}

void AppendRoundedRectAround(UiMesh& m, const UiRect& r, float radius, const UiRect& core, const ShapeStyle& s) {
    radius = std::min({radius, r.width() * 0.5f, r.height() * 0.5f});
    if (radius <= s.pixel) {
        AppendRectAround(m, r, core, s);
        return;
    }
    // Each corner's arc fans from the core's corner of the same side.
    const uint32_t points = static_cast<uint32_t>(std::max(2, Segments(radius, s.pixel, 8) / 4)) + 1;
    AppendBand(m, RoundedOutline(r, radius, static_cast<int>(points) - 1), core,
               [points](uint32_t i) { return i / points; }, true, s);
}

void AppendEllipse(UiMesh& m, const UiRect& r, const ShapeStyle& s) {
    Vector2 radii = r.size() * 0.5f;
    if (radii.x <= 0 || radii.y <= 0) return;
    AppendConvex(m, EllipseOutline(r.center(), radii, Segments(std::max(radii.x, radii.y), s.pixel, 12)), s);
}

void AppendEllipseAround(UiMesh& m, const UiRect& r, const UiRect& core, const ShapeStyle& s) {
    Vector2 radii = r.size() * 0.5f;
    if (radii.x <= 0 || radii.y <= 0) return;
    const uint32_t n = static_cast<uint32_t>(Segments(std::max(radii.x, radii.y), s.pixel, 12));
    // The outline starts at the right: its first quarter faces the core's top-right corner.
    AppendBand(m, EllipseOutline(r.center(), radii, static_cast<int>(n)), core,
               [n](uint32_t i) { return (4 * i / n + 1) % 4; }, true, s);
}

void AppendRing(UiMesh& m, const UiRect& r, float thickness, const ShapeStyle& s) {
    Vector2 radii = r.size() * 0.5f;
    if (radii.x <= 0 || radii.y <= 0) return;
    Vector2 innerRadii = radii - Vector2{thickness, thickness};
    if (innerRadii.x <= s.pixel || innerRadii.y <= s.pixel) {
        AppendEllipse(m, r, s);
        return;
    }
    int n = Segments(std::max(radii.x, radii.y), s.pixel, 12);
    auto outer = EllipseOutline(r.center(), radii, n);
    auto inner = EllipseOutline(r.center(), innerRadii, n);
    float h = s.pixel * 0.5f;
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (int i = 0; i < n; ++i) {
        m.Add(outer[i].p + outer[i].n * h, s.uv, Faded(s.color));  // 0: outer fringe
        m.Add(outer[i].p - outer[i].n * h, s.uv, s.color);         // 1: outer solid edge
        m.Add(inner[i].p + inner[i].n * h, s.uv, s.color);         // 2: inner solid edge
        m.Add(inner[i].p - inner[i].n * h, s.uv, Faded(s.color));  // 3: inner fringe
    }
    for (int i = 0; i < n; ++i) {
        uint32_t a = first + 4 * static_cast<uint32_t>(i);
        uint32_t b = first + 4 * static_cast<uint32_t>((i + 1) % n);
        for (uint32_t k = 0; k < 3; ++k) {
            m.Triangle(a + k, b + k, b + k + 1);
            m.Triangle(a + k, b + k + 1, a + k + 1);
        }
    }
}

}  // namespace engine::ui
