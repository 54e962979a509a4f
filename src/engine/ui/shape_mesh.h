#pragma once
// Drawn shapes as triangles. Curved edges get a fringe one screen pixel wide that fades to
// transparent, so circles and rounded corners look smooth without multisampling or a special shader.
#include "engine/ui/ui_mesh.h"

namespace engine::ui {

struct ShapeStyle {
    Vector2 uv;    // a white texel
    Color color;
    float pixel;   // local units per screen pixel: the width of the soft fringe
};

void AppendRect(UiMesh& m, const UiRect& r, const ShapeStyle& s);
void AppendRoundedRect(UiMesh& m, const UiRect& r, float radius, const ShapeStyle& s);
// The ellipse inscribed in the rectangle.
void AppendEllipse(UiMesh& m, const UiRect& r, const ShapeStyle& s);
// An elliptical band `thickness` wide inside the rectangle's inscribed ellipse.
void AppendRing(UiMesh& m, const UiRect& r, float thickness, const ShapeStyle& s);

// The same shapes with the rectangle `core` (inside the shape, clear of its fringe) left out: what
// an image draws of each layer when one quad in the colour of all of them over each other fills
// what they all cover. The outer edge, fringe included, is the whole shape's.
void AppendRectAround(UiMesh& m, const UiRect& r, const UiRect& core, const ShapeStyle& s);
void AppendRoundedRectAround(UiMesh& m, const UiRect& r, float radius, const UiRect& core, const ShapeStyle& s);
void AppendEllipseAround(UiMesh& m, const UiRect& r, const UiRect& core, const ShapeStyle& s);

}  // namespace engine::ui
