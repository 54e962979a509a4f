#pragma once
// What CameraInstaller needs of a camera and of the screen: the renderer's camera and the
// logical screen, behind these few names.
#include "engine/math/math.h"
#include "engine/render/camera.h"

namespace Vornel {

using LensCamera = engine::Camera;

// The value the installer adapts: the orthographic size of an orthographic camera, else the
// vertical field of view in degrees.
float ViewValue(const LensCamera& camera);
void SetViewValue(LensCamera& camera, float value);

// Logical screen size in pixels.
engine::Vector2 ScreenSize();
void SetScreenSize(engine::Vector2 pixels);

}  // namespace Vornel
