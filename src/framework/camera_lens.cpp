#include "framework/camera_lens.h"

#include "engine/core/register.h"

namespace Vornel {

namespace {
engine::Vector2 gScreen{1080, 1920};
}

float ViewValue(const LensCamera& camera) {
    return camera.orthographic ? camera.orthographicSize : camera.fieldOfView;
}

void SetViewValue(LensCamera& camera, float value) {
    (camera.orthographic ? camera.orthographicSize : camera.fieldOfView) = value;
}

engine::Vector2 ScreenSize() {
    return gScreen;
}
void SetScreenSize(engine::Vector2 pixels) {
    gScreen = pixels;
}

SG_TYPE(ViewCamera, engine::Component) {
    t.Field("fieldOfView", &ViewCamera::fieldOfView);
    t.Field("orthographic", &ViewCamera::orthographic);
    t.Field("orthographicSize", &ViewCamera::orthographicSize);
}

}  // namespace Vornel
