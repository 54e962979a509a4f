#include "engine/ui/image_fill.h"

#include <cmath>

namespace engine::ui {

namespace {

// Positive on the counter-clockwise side of the ray from the centre at `degrees`, measured in the
// rectangle's normalised space: cross(d, ((x - cx) / w, (y - cy) / h)).
HalfPlane CcwOf(const UiRect& r, float degrees) {
    float a = degrees * kDeg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    Vector2 c = r.center();
    HalfPlane h{-d.y / r.width(), d.x / r.height(), 0};
    h.c = -(h.a * c.x + h.b * c.y);
    return h;
}
HalfPlane Flip(HalfPlane h) { return {-h.a, -h.b, -h.c}; }

}  // namespace

std::vector<ConvexRegion> FillRegions(const UiRect& rect, const FillSpec& fill) {
    if (fill.method == FillMethod::None || fill.amount >= 1.0f) return {ConvexRegion{}};
    if (fill.amount <= 0.0f || rect.Empty()) return {};
    float k = fill.amount;
    switch (fill.method) {
        case FillMethod::Horizontal:
            if (fill.origin == 1) return {{HalfPlane{1, 0, -(rect.max.x - k * rect.width())}}};
            return {{HalfPlane{-1, 0, rect.min.x + k * rect.width()}}};
        case FillMethod::Vertical:
            if (fill.origin == 1) return {{HalfPlane{0, 1, -(rect.max.y - k * rect.height())}}};
            return {{HalfPlane{0, -1, rect.min.y + k * rect.height()}}};
        case FillMethod::Radial360: {
            static const float kStart[4] = {-90, 0, 90, 180};
            float start = kStart[((fill.origin % 4) + 4) % 4];
            float sweep = k * 360.0f;
            // Clockwise is the mirror of counter-clockwise: flip every side test.
            float dir = fill.clockwise ? -1.0f : 1.0f;
            auto ahead = [&](float deg) { return fill.clockwise ? Flip(CcwOf(rect, deg)) : CcwOf(rect, deg); };
            auto behind = [&](float deg) { return fill.clockwise ? CcwOf(rect, deg) : Flip(CcwOf(rect, deg)); };
            float end = start + dir * sweep;
            if (sweep <= 180.0f) return {{ahead(start), behind(end)}};
            // More than half a turn is not convex: the first half-plane plus the rest of the sweep.
            return {{ahead(start)}, {behind(start), behind(end)}};
        }
        case FillMethod::None:
            break;
    }
    return {ConvexRegion{}};
}

void ApplyFill(UiMesh& mesh, const UiRect& rect, const FillSpec& fill) {
    auto regions = FillRegions(rect, fill);
    if (regions.size() == 1 && regions[0].empty()) return;
    if (regions.empty()) {
        mesh.Clear();
        return;
    }
    mesh.ClipTo(regions);
}

}  // namespace engine::ui
