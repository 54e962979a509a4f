#pragma once
// Joins the interface layer to the frame: the primary pointer reaches it after the input step, the
// main camera projects its world-anchored elements, and the renderer draws its list.
#include "engine/core/engine.h"

namespace engine::ui {
class UiModule;
}

namespace app {

// Adds the interface module (after the input module) and its pointer feed.
engine::ui::UiModule& AddInterface(engine::Engine& engine, int screenWidth, int screenHeight);

}  // namespace app
