#include "engine/ui/image.h"

#include "engine/core/register.h"
#include "engine/ui/shape_mesh.h"

#include <algorithm>

namespace engine::ui {

UiRect Image::DrawnRect(Vector2 size) const {
    UiRect r = UiRect::FromSize(size);
    // Only icons are squared: 200 by 100 gives a centred 100 by 100 square.
    if (shape != ImageShape::Icon || !preserveAspect) return r;
    float side = std::min(size.x, size.y);
    Vector2 c = r.center();
    return {c - Vector2{side, side} * 0.5f, c + Vector2{side, side} * 0.5f};
}

namespace {

// The rectangle inside `face` (and `below`, the lip, when given) that stays two pixels clear of each
// one's edge and fringe past its rounded corners, or an empty one where there is none: ellipses
// that are not circles, whose shrunk copies come nearer their edge than the margin.
UiRect CoveredCore(ImageShape shape, float cornerRadius, const UiRect& face, const UiRect* below, float pixel) {
    const float margin = 2 * pixel;
    UiRect core = face;
    if (below) {
        core.min.y = std::max(core.min.y, below->min.y);
        core.max.y = std::min(core.max.y, below->max.y);
    }
    float inset = margin;
    if (shape == ImageShape::Circle) {
        const Vector2 radii = face.size() * 0.5f;
        if (below || std::abs(radii.x - radii.y) > 0.01f * std::max(radii.x, radii.y)) return {};
        // The square inside the circle shrunk by the margin.
        inset = radii.x - (radii.x - margin) * 0.70710678f;
    } else if (shape == ImageShape::RoundedRectangle) {
        const float radius = std::min({cornerRadius, face.width() * 0.5f, face.height() * 0.5f});
        // The core's corner on the corner's arc shrunk by the margin.
        if (radius > pixel) inset = std::max(margin, radius - (radius - margin) * 0.70710678f);
    } else if (shape != ImageShape::Rectangle) {
        return {};
    }
    core.min += Vector2{inset, inset};
    core.max -= Vector2{inset, inset};
    return core;
}

}  // namespace

void Image::BuildMesh(const GraphicContext& ctx, Vector2 size, UiMesh& out) {
    out.Clear();
    out.textureId = shape == ImageShape::Icon ? ctx.icons.textureId() : kNoTexture;
    UiRect r = DrawnRect(size);
    if (r.Empty()) return;
    const Color face = DrawColor();
    ShapeStyle style{ctx.icons.WhiteUv(), face, 1.0f / std::max(ctx.pixelsPerUnit, 1e-6f)};
    const bool solid = shape == ImageShape::Rectangle || shape == ImageShape::RoundedRectangle ||
                       shape == ImageShape::Circle;
    // The shape grown by `grow` on every side, its corners with it; with a `core`, only what lies
    // outside that rectangle (solid shapes only).
    const auto append = [&](UiRect at, float grow, Color c, const UiRect* core = nullptr) {
        at.min -= Vector2{grow, grow};
        at.max += Vector2{grow, grow};
        style.color = c;
        switch (shape) {
            case ImageShape::Rectangle:
                core ? AppendRectAround(out, at, *core, style) : AppendRect(out, at, style);
                break;
            case ImageShape::RoundedRectangle:
                core ? AppendRoundedRectAround(out, at, cornerRadius + grow, *core, style)
                     : AppendRoundedRect(out, at, cornerRadius + grow, style);
                break;
            case ImageShape::Circle: core ? AppendEllipseAround(out, at, *core, style) : AppendEllipse(out, at, style); break;
            case ImageShape::Ring: AppendRing(out, at, ringThickness, style); break;
            case ImageShape::Icon: out.Quad(at, ctx.icons.IconUv(icon), c); break;
        }
    };
    const float lip = solid ? std::min(std::max(depth, 0.0f), r.height() * 0.5f) : 0.0f;
    const float edge = solid ? std::max(outlineWidth, 0.0f) : 0.0f;
    // Inside the element's box: the face at its top, the lip as deep below it, and a pressed face
    // sunk onto the lip; each outline is its shape grown behind it.
    const Color rim{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * face.a};
    UiRect top = r, bottom = r;
    top.min.y += lip;
    bottom.max.y -= lip;
    struct Layer {
        UiRect at;
        float grow;
        Color color;
    };
    Layer layers[4];
    int count = 0;
    const bool lipDrawn = lip > 0 && !pressed;
    if (lipDrawn) {
        if (edge > 0) layers[count++] = {bottom, edge, rim};
        layers[count++] = {bottom, 0, {face.r * 0.55f, face.g * 0.55f, face.b * 0.55f, face.a}};
    }
    const UiRect shown = pressed ? bottom : top;
    if (edge > 0) layers[count++] = {shown, edge, rim};
    layers[count++] = {shown, 0, face};

    // Where every layer covers, one quad in their colour over each other takes the place of all of
    // them (a panel's outline was a second panel behind it): the same picture for a fraction of
    // the fill. Each layer draws only the band round that core.
    const UiRect core = count > 1 ? CoveredCore(shape, cornerRadius, shown, lipDrawn ? &bottom : nullptr, style.pixel) : UiRect{};
    if (core.Empty()) {
        for (int i = 0; i < count; ++i) append(layers[i].at, layers[i].grow, layers[i].color);
    } else {
        Vector3 premultiplied{0, 0, 0};
        float alpha = 0;
        for (int i = 0; i < count; ++i) {
            const Layer& l = layers[i];
            append(l.at, l.grow, l.color, &core);
            premultiplied = Vector3{l.color.r, l.color.g, l.color.b} * l.color.a + premultiplied * (1 - l.color.a);
            alpha = l.color.a + alpha * (1 - l.color.a);
        }
        const Vector3 c = alpha > 0 ? premultiplied / alpha : Vector3{0, 0, 0};
        out.Quad(core, {style.uv, style.uv}, {c.x, c.y, c.z, alpha});
        if (alpha >= kCoverAlpha && (fillMethod == FillMethod::None || fillAmount >= 1)) out.cover = core;
    }
    ApplyFill(out, r, {fillMethod, fillOrigin, fillClockwise, fillAmount});
}

SG_TYPE(Image, Graphic) {
    SG_FIELD(shape);
    SG_FIELD(icon);
    SG_FIELD(cornerRadius);
    SG_FIELD(ringThickness);
    SG_FIELD(outlineWidth);
    SG_FIELD(outlineColor);
    SG_FIELD(depth);
    SG_FIELD(preserveAspect);
    SG_FIELD(fillMethod);
    SG_FIELD(fillAmount);
    SG_FIELD(fillOrigin);
    SG_FIELD(fillClockwise);
}

}  // namespace engine::ui
