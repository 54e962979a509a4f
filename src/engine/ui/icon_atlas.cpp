// Icons are unions and differences of a few signed distance primitives in the unit square (y up,
// negative inside). Coverage is the distance converted to pixels and clamped, which antialiases the
// edges for free.
#include "engine/ui/icon_atlas.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace engine::ui {

namespace {

using V = Vector2;

// The distance is exact everywhere, from -r at the centre through zero on the rim.
float Circle(V p, V c, float r) { return Distance(p, c) - r; }
// Outside the box the first term is the distance to the nearest edge or corner and the second is
// zero; inside, the first is zero and the second is minus the distance to the nearest side.
float Box(V p, V c, V half) {
    V d = glm::abs(p - c) - half;
    return glm::length(glm::max(d, V{0, 0})) + std::min(std::max(d.x, d.y), 0.0f);
}
// The box shrinks by r and its distance field grows by r, so the outer size stays `half`. Neither
// component of `half` may be smaller than r.
float RoundBox(V p, V c, V half, float r) { return Box(p, c, half - V{r, r}) - r; }
// A stroke with round ends: clamping h keeps the nearest point between a and b. The two ends must
// differ, or the division is by zero.
float Segment(V p, V a, V b, float r) {
    V pa = p - a, ba = b - a;
    float h = Clamp01(glm::dot(pa, ba) / glm::dot(ba, ba));
    return glm::length(pa - ba * h) - r;
}
// Tracks the squared distance to the nearest edge and flips the sign at each edge crossed by a
// horizontal ray from p, so the winding order of the points does not matter. Neighbouring points
// must differ, since each edge's squared length is a divisor.
float Polygon(V p, std::initializer_list<V> pts) {
    const V* v = pts.begin();
    size_t n = pts.size();
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        V e = v[j] - v[i], w = p - v[i];
        V b = w - e * Clamp01(glm::dot(w, e) / glm::dot(e, e));
        d = std::min(d, glm::dot(b, b));
        // One comparison includes the end height and the other excludes it, so a ray through a
        // shared vertex does not count both edges of a continuing outline.
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
// Turns the sample point counter-clockwise, so a shape evaluated at the result appears turned
// clockwise by the same angle.
V Rotate(V p, V c, float degrees) {
    float a = degrees * kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
    V q = p - c;
    return c + V{ca * q.x - sa * q.y, sa * q.x + ca * q.y};
}
float Union(float a, float b) { return std::min(a, b); }
// Keeps a where b is absent. Like Union, it can understate the distance to the combined edge but
// not overstate it, which the block test in Draw relies on.
float Cut(float a, float b) { return std::max(a, -b); }

const V kCenter{0.5f, 0.5f};

// Results must be in unit-square lengths and must not exceed the true distance to an edge, or Draw
// would fill blocks that contain one. A new icon needs a case here and a matching kIconCount.
float Distance(UiIcon icon, V p) {
    switch (icon) {
        case UiIcon::Coin: {
            float d = Circle(p, kCenter, 0.44f);
            // The groove is a ring 0.07 wide, from radius 0.295 to 0.365.
            d = Cut(d, std::fabs(Circle(p, kCenter, 0.33f)) - 0.035f);
            return Cut(d, RoundBox(p, kCenter, {0.05f, 0.17f}, 0.04f));
        }
        case UiIcon::Star: {
            // Five points, the first straight up.
            V c{0.5f, 0.47f};
            V pts[10];
            for (int i = 0; i < 10; ++i) {
                // Even points are tips and odd ones notches: i = 0 is the tip at 90 degrees, i = 1
                // the notch at 126.
                float a = (90.0f + 36.0f * static_cast<float>(i)) * kDeg2Rad;
                float r = i % 2 == 0 ? 0.48f : 0.2f;
                pts[i] = c + V{std::cos(a), std::sin(a)} * r;
            }
            return Polygon(p, {pts[0], pts[1], pts[2], pts[3], pts[4], pts[5], pts[6], pts[7], pts[8], pts[9]});
        }
        case UiIcon::Gem: {
            float d = Polygon(p, {{0.5f, 0.06f}, {0.92f, 0.58f}, {0.72f, 0.86f}, {0.28f, 0.86f}, {0.08f, 0.58f}});
            // The grooves are cut after the outline; this one runs the full width of the square so
            // that it leaves no uncut rim at the sides.
            d = Cut(d, Segment(p, {0.0f, 0.6f}, {1.0f, 0.6f}, 0.022f));
            d = Cut(d, Segment(p, {0.36f, 0.6f}, {0.5f, 0.1f}, 0.018f));
            return Cut(d, Segment(p, {0.64f, 0.6f}, {0.5f, 0.1f}, 0.018f));
        }
        case UiIcon::Heart: {
            float d = Union(Circle(p, {0.3f, 0.64f}, 0.22f), Circle(p, {0.7f, 0.64f}, 0.22f));
            // The side corners lie almost on the circles' rims, so the lobes run into the point
            // without a visible step.
            return Union(d, Polygon(p, {{0.5f, 0.08f}, {0.905f, 0.55f}, {0.5f, 0.64f}, {0.095f, 0.55f}}));
        }
        case UiIcon::Sword: {
            // Drawn upright at 1/1.35 size, shown larger and pointing to the top-right.
            constexpr float kZoom = 1.35f;
            V q = kCenter + (Rotate(p, kCenter, 45.0f) - kCenter) / kZoom;
            float d = Polygon(q, {{0.5f, 0.95f}, {0.44f, 0.85f}, {0.44f, 0.36f}, {0.56f, 0.36f}, {0.56f, 0.85f}});
            d = Union(d, RoundBox(q, {0.5f, 0.32f}, {0.17f, 0.035f}, 0.02f));
            d = Union(d, Box(q, {0.5f, 0.2f}, {0.035f, 0.09f}));
            // Dividing the sample offset by kZoom also shrank the distances; multiplying restores
            // them, otherwise the antialiased edge would be 1.35 times too wide.
            return Union(d, Circle(q, {0.5f, 0.1f}, 0.055f)) * kZoom;
        }
        case UiIcon::Lock: {
            float body = RoundBox(p, {0.5f, 0.33f}, {0.3f, 0.24f}, 0.05f);
            // The max with 0.55 - p.y keeps only the part of the ring above y = 0.55. The two
            // boxes below continue it as legs of the same thickness, down into the body, whose top
            // is at 0.57.
            float shackle = std::max(std::fabs(Circle(p, {0.5f, 0.6f}, 0.19f)) - 0.045f, 0.55f - p.y);
            shackle = Union(shackle, Box(p, {0.31f, 0.55f}, {0.045f, 0.06f}));
            shackle = Union(shackle, Box(p, {0.69f, 0.55f}, {0.045f, 0.06f}));
            float d = Union(body, shackle);
            d = Cut(d, Circle(p, {0.5f, 0.37f}, 0.06f));
            return Cut(d, Box(p, {0.5f, 0.28f}, {0.025f, 0.07f}));
        }
        case UiIcon::Arrow: {
            float head = Polygon(p, {{0.5f, 0.95f}, {0.12f, 0.55f}, {0.88f, 0.55f}});
            // The shaft reaches y = 0.57, past the head's base at 0.55; merely touching edges
            // would have distance zero there and leave a half-covered seam.
            return Union(head, Box(p, {0.5f, 0.31f}, {0.13f, 0.26f}));
        }
        case UiIcon::Skull: {
            float d = Union(Circle(p, {0.5f, 0.57f}, 0.36f), RoundBox(p, {0.5f, 0.22f}, {0.2f, 0.13f}, 0.05f));
            d = Cut(d, Circle(p, {0.36f, 0.55f}, 0.09f));
            d = Cut(d, Circle(p, {0.64f, 0.55f}, 0.09f));
            d = Cut(d, Polygon(p, {{0.5f, 0.43f}, {0.455f, 0.33f}, {0.545f, 0.33f}}));
            // The slits start at y = 0.07, below the jaw's edge at 0.09, so they open at the
            // bottom and separate the teeth.
            for (float x : {0.43f, 0.5f, 0.57f}) d = Cut(d, Box(p, {x, 0.14f}, {0.012f, 0.07f}));
            return d;
        }
        case UiIcon::Gear: {
            float d = Circle(p, kCenter, 0.33f);
            for (int k = 0; k < 8; ++k) {
                // One upright tooth serves for all eight by turning the sample point instead; it
                // starts at y = 0.77, inside the disc's edge at 0.83.
                V q = Rotate(p, kCenter, 45.0f * static_cast<float>(k));
                d = Union(d, RoundBox(q, {0.5f, 0.87f}, {0.075f, 0.1f}, 0.02f));
            }
            return Cut(d, Circle(p, kCenter, 0.13f));
        }
        case UiIcon::Axe: {
            // Tilted like the sword: a flared blade with a round edge on one side, a spike on the other.
            V q = Rotate(p, kCenter, 35.0f) + V{0.04f, 0.02f};
            float d = Segment(q, {0.44f, 0.08f}, {0.44f, 0.9f}, 0.045f);
            d = Union(d, Polygon(q, {{0.44f, 0.6f}, {0.7f, 0.45f}, {0.7f, 0.93f}, {0.44f, 0.78f}}));
            d = Union(d, std::max(Circle(q, {0.52f, 0.69f}, 0.3f), 0.66f - q.x));
            return Union(d, Polygon(q, {{0.44f, 0.76f}, {0.28f, 0.69f}, {0.44f, 0.62f}}));
        }
        case UiIcon::Hammer: {
            // An offset added to the sample moves the drawing the opposite way, here 0.03 down
            // along its own handle.
            V q = Rotate(p, kCenter, 35.0f) + V{0.0f, 0.03f};
            float head = RoundBox(q, {0.5f, 0.74f}, {0.27f, 0.12f}, 0.035f);
            head = Cut(head, Box(q, {0.33f, 0.74f}, {0.02f, 0.2f}));
            head = Cut(head, Box(q, {0.67f, 0.74f}, {0.02f, 0.2f}));
            return Union(head, Segment(q, {0.5f, 0.08f}, {0.5f, 0.66f}, 0.05f));
        }
        case UiIcon::Spiral: {
            // Half rings about two centres side by side, each radius a step larger: a spiral in
            // one stroke without a spiral's distance function.
            const V a{0.47f, 0.53f}, b{0.53f, 0.53f};
            float d = 1;
            for (int k = 1; k <= 6; ++k) {
                const bool upper = k % 2 == 1;
                // Odd k gives upper halves about a, even k lower halves about b. The centres are
                // one radius step apart, so the ends meet: k = 1 ends on the left at 0.47 - 0.06 =
                // 0.41, and k = 2 at 0.53 - 0.12 = 0.41.
                const float ring = std::fabs(Circle(p, upper ? a : b, 0.06f * static_cast<float>(k))) - 0.04f;
                d = Union(d, std::max(ring, upper ? 0.53f - p.y : p.y - 0.53f));
            }
            return d;
        }
        case UiIcon::Bolt:
            return Polygon(p, {{0.62f, 0.95f}, {0.2f, 0.44f}, {0.46f, 0.44f}, {0.36f, 0.05f}, {0.82f, 0.58f}, {0.55f, 0.58f}});
        case UiIcon::Burst: {
            // Eight uneven spikes round a solid core: an impact, not a star.
            V pts[16];
            for (int i = 0; i < 16; ++i) {
                const float a = (22.5f * static_cast<float>(i) + 11.25f) * kDeg2Rad;
                // Odd points are notches; the tips between them alternate long (i = 0, 4, 8, 12)
                // and short (i = 2, 6, 10, 14).
                const float r = i % 2 == 1 ? 0.22f : (i % 4 == 0 ? 0.47f : 0.38f);
                pts[i] = kCenter + V{std::cos(a), std::sin(a)} * r;
            }
            return Polygon(p, {pts[0], pts[1], pts[2], pts[3], pts[4], pts[5], pts[6], pts[7], pts[8], pts[9],
                               pts[10], pts[11], pts[12], pts[13], pts[14], pts[15]});
        }
        case UiIcon::Snowflake: {
            float d = Circle(p, kCenter, 0.08f);
            for (int k = 0; k < 6; ++k) {
                const V q = Rotate(p, kCenter, 60.0f * static_cast<float>(k));
                d = Union(d, Segment(q, kCenter, {0.5f, 0.92f}, 0.04f));
                d = Union(d, Segment(q, {0.5f, 0.72f}, {0.62f, 0.84f}, 0.032f));
                d = Union(d, Segment(q, {0.5f, 0.72f}, {0.38f, 0.84f}, 0.032f));
            }
            return d;
        }
        case UiIcon::Chevrons: {
            float d = 1;
            for (const float x : {0.2f, 0.5f}) {
                // Both strokes of a chevron end at (x + 0.28, 0.5), so it points right, with tips
                // at 0.48 and 0.78.
                d = Union(d, Segment(p, {x, 0.82f}, {x + 0.28f, 0.5f}, 0.07f));
                d = Union(d, Segment(p, {x, 0.18f}, {x + 0.28f, 0.5f}, 0.07f));
            }
            return d;
        }
        case UiIcon::Drop:
            // The triangle's base corners sit on the circle's rim at y = 0.5 and its sides leave
            // almost along the tangent, giving a smooth outline.
            return Union(Circle(p, {0.5f, 0.36f}, 0.28f), Polygon(p, {{0.5f, 0.95f}, {0.255f, 0.5f}, {0.745f, 0.5f}}));
    }
    // Reached only by a value outside the enum; so large a distance leaves its cell blank.
    return 1.0f;
}

}  // namespace

// `pixel` is a pixel's width in unit-square lengths and must be positive. An edge through the
// point gives 0.5, and the ramp ends half a pixel to either side.
float IconAtlas::Coverage(UiIcon icon, Vector2 p, float pixel) {
    return Clamp01(0.5f - Distance(icon, p) / pixel);
}

// The size, 512 by 640, is set now because CellUv divides by it, possibly before anything is
// drawn.
IconAtlas::IconAtlas(uint32_t textureId) {
    texture_.id = textureId;
    texture_.width = kCell * kColumns;
    texture_.height = kCell * kRows;
    texture_.channels = 1;
    texture_.version = 1;
}

// The first call rasterises through the mutable members despite being const, and nothing here
// locks, so it must not overlap a call from another thread.
const UiTexture& IconAtlas::texture() const {
    if (!drawn_) Draw();
    return texture_;
}

void IconAtlas::Draw() const {
    drawn_ = true;
    // Zeroing first leaves the two spare cells after the white one transparent.
    texture_.pixels.assign(static_cast<size_t>(texture_.width) * texture_.height, 0);
    const float pixel = 1.0f / kCell;
    // Blocks whose centre lies well away from an edge are filled whole: the distances are exact or
    // underestimates, so the block cannot hold an edge. Most of each cell is decided that way.
    constexpr int kBlock = 8;
    // Half a block's diagonal, 8 * 0.7072 or about 5.66 texels, plus one texel to clear the
    // antialiasing ramp.
    const float reach = (kBlock * 0.7072f + 1.0f) * pixel;
    for (int cell = 0; cell < kIconCount; ++cell) {
        auto icon = static_cast<UiIcon>(cell);
        int x0 = (cell % kColumns) * kCell, y0 = (cell / kColumns) * kCell;
        auto texel = [&](int row, int col) -> uint8_t& {
            return texture_.pixels[static_cast<size_t>(y0 + row) * texture_.width + x0 + col];
        };
        // Rows count downwards while the icons have y up, hence the flip.
        auto at = [&](float col, float row) { return Vector2{col * pixel, 1.0f - row * pixel}; };
        // kCell must stay a multiple of kBlock, or the last blocks would write past the cell.
        for (int br = 0; br < kCell; br += kBlock) {
            for (int bc = 0; bc < kCell; bc += kBlock) {
                float d = Distance(icon, at(static_cast<float>(bc) + kBlock * 0.5f, static_cast<float>(br) + kBlock * 0.5f));
                for (int row = br; row < br + kBlock; ++row) {
                    for (int col = bc; col < bc + kBlock; ++col) {
                        float a = d > reach    ? 0.0f
                                  : d < -reach ? 1.0f
                                               : Coverage(icon, at(static_cast<float>(col) + 0.5f, static_cast<float>(row) + 0.5f), pixel);
                        texel(row, col) = static_cast<uint8_t>(std::lround(a * 255.0f));
                    }
                }
            }
        }
    }
    // This must be the cell WhiteUv looks up, the one after the last icon: 17 gives column 1, row
    // 4, so texel (128, 512).
    int wx = (kIconCount % kColumns) * kCell, wy = (kIconCount / kColumns) * kCell;  // the white cell
    for (int row = 0; row < kCell; ++row)
        std::fill_n(&texture_.pixels[static_cast<size_t>(wy + row) * texture_.width + wx], kCell, uint8_t{255});
}

// `min` is the picture's bottom-left, so its v is the larger: cell 5 spans u from 128.5 / 512 to
// 255.5 / 512, and v from 255.5 / 640 at the bottom to 128.5 / 640 at the top.
UiRect IconAtlas::CellUv(int cell) const {
    // Pixel rows run top-down and v grows with the row, so the cell's bottom edge has the larger v.
    float w = static_cast<float>(texture_.width), h = static_cast<float>(texture_.height);
    // Half a texel in from the cell's border, so filtering never reads the neighbouring cell.
    float x0 = static_cast<float>((cell % kColumns) * kCell) + 0.5f, y0 = static_cast<float>((cell / kColumns) * kCell) + 0.5f;
    float side = kCell - 1.0f;
    return {{x0 / w, (y0 + side) / h}, {(x0 + side) / w, y0 / h}};
}

}  // namespace engine::ui
