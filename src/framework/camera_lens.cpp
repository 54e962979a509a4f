/*
 * Reads and writes a camera's view value through the same orthographic test, so a value goes back
 * to the field it came from. Screen sizes pass as floats; setting one cuts off any fraction.
 */
#include "framework/camera_lens.h"

#include "engine/core/engine.h"
#include "engine/platform/screen.h"

namespace Vornel {

float ViewValue(const LensCamera& camera) {
    return camera.orthographic ? camera.orthographicSize : camera.fieldOfView;
}

void SetViewValue(LensCamera& camera, float value) {
    (camera.orthographic ? camera.orthographicSize : camera.fieldOfView) = value;
}

engine::Vector2 ScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

void SetScreenSize(engine::Vector2 pixels) {
    engine::Engine::Get().SetScreenSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
}

}  // namespace Vornel
