#pragma once
// What CameraInstaller needs of a camera and of the screen, kept to these few names so that the
// installer does not depend on who draws. Until the renderer's camera is in the tree, ViewCamera
// stands in for it with the same field name (fieldOfView, vertical, degrees) plus the orthographic
// pair, and the screen size is what the window owner last set.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace Vornel {

class ViewCamera final : public engine::Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5;
};

using LensCamera = ViewCamera;

// The value the installer adapts: the orthographic size of an orthographic camera, else the
// vertical field of view in degrees.
float ViewValue(const LensCamera& camera);
void SetViewValue(LensCamera& camera, float value);

// Screen size in pixels.
engine::Vector2 ScreenSize();
void SetScreenSize(engine::Vector2 pixels);

}  // namespace Vornel
