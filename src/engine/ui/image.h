#pragma once
// An image: a coloured rectangle, a drawn shape or an icon, optionally filled only in part.
#include "engine/core/enum_names.h"
#include "engine/ui/graphic.h"
#include "engine/ui/icon_atlas.h"
#include "engine/ui/image_fill.h"

namespace engine::ui {

enum class ImageShape { Rectangle, RoundedRectangle, Circle, Ring, Icon };

class Image : public Graphic {
public:
    ImageShape shape = ImageShape::Rectangle;
    UiIcon icon = UiIcon::Coin;
    float cornerRadius = 24;   // canvas units, rounded rectangles
    float ringThickness = 16;  // canvas units, rings
    // The interface's one look for panels, buttons and bars, on rectangles, rounded rectangles
    // and circles: an outline round the shape, and a lip `depth` units deep below it in the face
    // colour darkened. A pressed image with depth sinks onto its lip.
    float outlineWidth = 0;  // canvas units; 0 draws none
    Color outlineColor{0, 0, 0, 1};
    float depth = 0;  // canvas units; 0 draws a flat shape
    bool preserveAspect = true;  // an icon keeps its square, centred in the rectangle
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin = 0;  // see FillSpec
    bool fillClockwise = true;

    void BuildMesh(const GraphicContext& ctx, Vector2 size, UiMesh& out) override;
    // The part of the rectangle the picture covers (an icon's centred square).
    UiRect DrawnRect(Vector2 size) const;
};

}  // namespace engine::ui

SG_ENUM_NAMES(engine::ui::ImageShape, {engine::ui::ImageShape::Rectangle, "Rectangle"},
              {engine::ui::ImageShape::RoundedRectangle, "RoundedRectangle"},
              {engine::ui::ImageShape::Circle, "Circle"}, {engine::ui::ImageShape::Ring, "Ring"},
              {engine::ui::ImageShape::Icon, "Icon"});
