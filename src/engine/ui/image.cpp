/*
 * Builds an image's mesh in two steps: the chosen shape is appended over the drawn rectangle, then
 * the fill cuts away what should not show. Vertex colour is the graphic's colour times its tint.
 */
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

void Image::BuildMesh(const GraphicContext& ctx, Vector2 size, UiMesh& out) {
    out.Clear();
    // Asking for the id does not rasterise the atlas; asking for its texture does.
    out.textureId = shape == ImageShape::Icon ? ctx.icons.textureId() : kNoTexture;
    UiRect r = DrawnRect(size);
    if (r.Empty()) return;
    // The last value is one screen pixel in canvas units; the floor prevents a division by zero.
    ShapeStyle style{ctx.icons.WhiteUv(), DrawColor(), 1.0f / std::max(ctx.pixelsPerUnit, 1e-6f)};
    switch (shape) {
        case ImageShape::Rectangle: AppendRect(out, r, style); break;
        case ImageShape::RoundedRectangle: AppendRoundedRect(out, r, cornerRadius, style); break;
        case ImageShape::Circle: AppendEllipse(out, r, style); break;
        case ImageShape::Ring: AppendRing(out, r, ringThickness, style); break;
        case ImageShape::Icon: out.Quad(r, ctx.icons.IconUv(icon), style.color); break;
    }
    // Measured on the drawn rectangle, so a half-filled icon is cut through its own middle.
    ApplyFill(out, r, {fillMethod, fillOrigin, fillClockwise, fillAmount});
}

SG_TYPE(Image, Graphic) {
    SG_FIELD(shape);
    SG_FIELD(icon);
    SG_FIELD(cornerRadius);
    SG_FIELD(ringThickness);
    SG_FIELD(preserveAspect);
    SG_FIELD(fillMethod);
    SG_FIELD(fillAmount);
    SG_FIELD(fillOrigin);
    SG_FIELD(fillClockwise);
}

}  // namespace engine::ui
