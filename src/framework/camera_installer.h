#pragma once
// Adapts the cameras' view angle to the device's aspect ratio: each camera keeps the horizontal
// angle that its authored vertical angle gives at the design resolution. The authored values are
// captured once, so repeated Resize() calls do not compound.
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "framework/camera_lens.h"
#include "framework/installer.h"

#include <utility>
#include <vector>

namespace Vornel {

class CameraInstaller final : public Installer {
public:
    bool scaleFOV = false;
    bool allCameras = false;
    bool clampAspectRatio = false;
    std::vector<engine::Ref<LensCamera>> cameras;
    engine::Vector2 targetResolution{0, 0};
    engine::Vector2 screenRatioClamp{0, 1};
    std::vector<std::pair<engine::Ref<LensCamera>, float>> fovDictionary;  // camera -> authored value

    int Order() const override { return 1000; }
    void Process() override;
    void Resize();
    void AddCamera(LensCamera& camera, bool autoResize);
};

}  // namespace Vornel
