#pragma once
// Clips the drawing and the pointer hits of everything below it to its own rectangle (the screen
// bounds of it, when rotated). Masks nest by intersection.
#include "engine/core/component.h"

namespace engine::ui {

class RectMask : public Component {};

}  // namespace engine::ui
