#pragma once
// Plane geometry of the interface: rectangles and 2D affine maps. Screen pixels have their origin at
// the bottom-left with y up; an element's local space is canvas units with the origin at the
// bottom-left corner of its rectangle.
#include "engine/math/math.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

struct UiRect {
    Vector2 min{0, 0};
    Vector2 max{0, 0};

    static UiRect FromSize(Vector2 size) { return {{0, 0}, size}; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    // Half-open on the far edges, so two rectangles sharing an edge never both contain a point.
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    bool Overlaps(const UiRect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    // The least move that brings this rectangle inside `bounds`; on an axis where it is the larger
    // of the two, the move that centres it there.
    Vector2 ShiftInto(const UiRect& bounds) const {
        auto axis = [](float lo, float hi, float blo, float bhi) {
            if (hi - lo > bhi - blo) return (blo + bhi - lo - hi) * 0.5f;
            return lo < blo ? blo - lo : hi > bhi ? bhi - hi : 0.0f;
        };
        return {axis(min.x, max.x, bounds.min.x, bounds.max.x), axis(min.y, max.y, bounds.min.y, bounds.max.y)};
    }
    UiRect Intersect(const UiRect& o) const {
        UiRect r{{std::max(min.x, o.min.x), std::max(min.y, o.min.y)}, {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
        if (r.max.x < r.min.x) r.max.x = r.min.x;
        if (r.max.y < r.min.y) r.max.y = r.min.y;
        return r;
    }
};

// p' = x * p.x + y * p.y + t
struct Affine2 {
    Vector2 x{1, 0};
    Vector2 y{0, 1};
    Vector2 t{0, 0};

    static Affine2 Translate(Vector2 d) { return {{1, 0}, {0, 1}, d}; }
    static Affine2 Scale(Vector2 s) { return {{s.x, 0}, {0, s.y}, {0, 0}}; }
    static Affine2 Rotate(float degrees) {
        float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
        return {{c, s}, {-s, c}, {0, 0}};
    }

    Vector2 Apply(Vector2 p) const { return x * p.x + y * p.y + t; }
    Vector2 ApplyVector(Vector2 v) const { return x * v.x + y * v.y; }
    Affine2 operator*(const Affine2& o) const { return {ApplyVector(o.x), ApplyVector(o.y), Apply(o.t)}; }
    float Determinant() const { return x.x * y.y - y.x * x.y; }
    // Screen pixels per local unit, averaged over both axes.
    float UniformScale() const { return std::sqrt(std::fabs(Determinant())); }
    Affine2 Inverse() const {
        float d = Determinant();
        if (std::fabs(d) < 1e-12f) return {{0, 0}, {0, 0}, {0, 0}};
        Affine2 inv{{y.y / d, -x.y / d}, {-y.x / d, x.x / d}, {0, 0}};
        inv.t = -inv.ApplyVector(t);
        return inv;
    }
    // The axis-aligned bounds of a local rectangle after the map.
    UiRect Bounds(const UiRect& r) const {
        Vector2 c[4] = {Apply(r.min), Apply({r.max.x, r.min.y}), Apply(r.max), Apply({r.min.x, r.max.y})};
        UiRect b{c[0], c[0]};
        for (const Vector2& p : c) {
            b.min = glm::min(b.min, p);
            b.max = glm::max(b.max, p);
        }
        return b;
    }
};

// Where an element sits: its local-to-screen map and the size of its rectangle in canvas units.
struct UiNode {
    Affine2 toScreen;
    Vector2 size{0, 0};
    UiRect LocalRect() const { return UiRect::FromSize(size); }
    UiRect ScreenBounds() const { return toScreen.Bounds(LocalRect()); }
};

// A clip rectangle in whole screen pixels; `active` false means "nothing clipped".
struct UiClip {
    bool active = false;
    UiRect rect;
    bool Allows(Vector2 screenPoint) const { return !active || rect.Contains(screenPoint); }
    UiClip Intersect(const UiRect& screenRect) const {
        UiRect r{{std::floor(screenRect.min.x), std::floor(screenRect.min.y)},
                 {std::ceil(screenRect.max.x), std::ceil(screenRect.max.y)}};
        return {true, active ? rect.Intersect(r) : r};
    }
    bool operator==(const UiClip& o) const {
        return active == o.active && (!active || (rect.min == o.rect.min && rect.max == o.rect.max));
    }
};

}  // namespace engine::ui
