#pragma once
// Partial drawing of an image by its fill amount: a horizontal or vertical wipe, or a radial sweep
// about the centre. The shape is cut rather than the texture swapped, so fills work on every shape
// and icon alike.
#include "engine/core/enum_names.h"
#include "engine/ui/ui_mesh.h"

namespace engine::ui {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial360: 0 bottom, 1 right, 2 top, 3 left.
struct FillSpec {
    FillMethod method = FillMethod::None;
    int origin = 0;
    bool clockwise = true;
    float amount = 1;
};

// The part of `rect` that stays drawn, as non-overlapping convex regions. Radial angles are taken in
// the rectangle's normalised space, so a quarter always ends at a corner's diagonal.
// Empty when nothing is drawn; one region with no half-planes when everything is.
std::vector<ConvexRegion> FillRegions(const UiRect& rect, const FillSpec& fill);
void ApplyFill(UiMesh& mesh, const UiRect& rect, const FillSpec& fill);

}  // namespace engine::ui

SG_ENUM_NAMES(engine::ui::FillMethod, {engine::ui::FillMethod::None, "None"},
              {engine::ui::FillMethod::Horizontal, "Horizontal"}, {engine::ui::FillMethod::Vertical, "Vertical"},
              {engine::ui::FillMethod::Radial360, "Radial360"});
