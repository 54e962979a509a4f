#pragma once
// The camera rig's point: the game camera moves and turns it; below it sits the shaker (which
// carries shake offsets) and below that the camera at a fixed local pose, recorded at start.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"

namespace engine {
class Camera;
}

namespace Vornel {

class CameraPointComponent final : public engine::Component {
public:
    engine::Ref<engine::Transform> shaker;
    engine::Ref<engine::Camera> camera;
    engine::Vector3 pos{0, 0, 0};      // the camera's local position at start
    engine::Quaternion rot{1, 0, 0, 0};  // the camera's local rotation at start

    void Start() override;
    // Returns the camera to its recorded local pose, over `time` seconds or at once for 0.
    void Back(float time);
};

}  // namespace Vornel
