#include "engine/ui/image.h"

#include "engine/core/register.h"
#include "engine/ui/shape_mesh.h"

#include <algorithm>

namespace engine::ui {

UiRect Image::DrawnRect(Vector2 size) const {
    UiRect r = UiRect::FromSize(size);
    if (shape != ImageShape::Icon || !preserveAspect) return r;
    float side = std::min(size.x, size.y);
    Vector2 c = r.center();
    return {c - Vector2{side, side} * 0.5f, c + Vector2{side, side} * 0.5f};
}

void Image::BuildMesh(const GraphicContext& ctx, Vector2 size, UiMesh& out) {
    out.Clear();
    out.textureId = shape == ImageShape::Icon ? ctx.icons.textureId() : kNoTexture;
    UiRect r = DrawnRect(size);
    if (r.Empty()) return;
    const Color face = DrawColor();
    ShapeStyle style{ctx.icons.WhiteUv(), face, 1.0f / std::max(ctx.pixelsPerUnit, 1e-6f)};
    const bool solid = shape == ImageShape::Rectangle || shape == ImageShape::RoundedRectangle ||
                       shape == ImageShape::Circle;
    // The shape grown by `grow` on every side, its corners with it.
    const auto append = [&](UiRect at, float grow, Color c) {
        at.min -= Vector2{grow, grow};
        at.max += Vector2{grow, grow};
        style.color = c;
        switch (shape) {
            case ImageShape::Rectangle: AppendRect(out, at, style); break;
            case ImageShape::RoundedRectangle: AppendRoundedRect(out, at, cornerRadius + grow, style); break;
            case ImageShape::Circle: AppendEllipse(out, at, style); break;
            case ImageShape::Ring: AppendRing(out, at, ringThickness, style); break;
            case ImageShape::Icon: out.Quad(at, ctx.icons.IconUv(icon), c); break;
        }
    };
    const float lip = solid ? std::min(std::max(depth, 0.0f), r.height() * 0.5f) : 0.0f;
    const float edge = solid ? std::max(outlineWidth, 0.0f) : 0.0f;
    // Inside the element's box: the face at its top, the lip as deep below it, and a pressed face
    // sunk onto the lip.
    const Color rim{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * face.a};
    UiRect top = r, bottom = r;
    top.min.y += lip;
    bottom.max.y -= lip;
    if (lip > 0 && !pressed) {
        if (edge > 0) append(bottom, edge, rim);
        append(bottom, 0, {face.r * 0.55f, face.g * 0.55f, face.b * 0.55f, face.a});
    }
    const UiRect shown = pressed ? bottom : top;
    if (edge > 0) append(shown, edge, rim);
    append(shown, 0, face);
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
