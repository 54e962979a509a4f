#pragma once
// A screen opening over the game usually starts with one plain translucent rectangle over the
// whole screen, dimming all that was drawn before it. Drawn as it is, that is a second fill of
// every pixel, which under software GL costs as much as a third of the frame. Blending with one
// colour is an affine map of the colour below it, and affine maps pass through the blending of
// everything beneath, so the renderer applies the map to each colour it draws before the veil
// (the clear, the scene, the interface below) and skips the rectangle. The picture is the same
// up to rounding.
#include "engine/math/math.h"
#include "engine/ui/ui_draw_list.h"

#include <cstddef>
#include <cstdint>

namespace engine::render {

// colour -> colour * scale + offset
struct ColorTint {
    float scale = 1;
    Vector3 offset{0, 0, 0};
    Vector3 Apply(Vector3 c) const { return c * scale + offset; }
};

struct ScreenVeil {
    bool found = false;
    size_t command = 0;       // the command holding the rectangle
    uint32_t firstIndex = 0;  // the rectangle's six indices start here in the list's indices
    ColorTint tint;           // what the rectangle did to every colour beneath it
};

// The last plain rectangle of one colour that covers the whole screen (screen pixels, origin
// bottom-left): two triangles of one untextured, ungreyed, unclipped command.
ScreenVeil FindScreenVeil(const ui::UiDrawList& list, int screenWidth, int screenHeight);

}  // namespace engine::render
