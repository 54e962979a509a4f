#pragma once
// The floating joystick: a press anywhere outside the interface starts a drag, and the drag away
// from the press point gives a full-length direction on the ground, turned by the camera's yaw.
// There is no analogue magnitude: a direction or nothing (inside the dead zone). The background
// shows under the press point and stays there; the knob sits on a circle around its centre.
#include "engine/math/math.h"
#include "framework/game_system.h"

namespace engine::ui {
class Image;
}

namespace Vornel {

class JoystickSystem final : public GameSystem {
public:
    bool pointerOverUICheck = true;
    bool convertXYToXZ = true;
    float cameraYAngle = 0;       // degrees; the game camera rewrites it
    float minJoystickSens = 25;   // screen pixels
    engine::Ref<engine::ui::Image> backGround;
    engine::Ref<engine::ui::Image> handle;
    float handleMaxOffset = 75;   // canvas units
    bool touched = false;
    float screenScaler = 1;       // canvas units per screen pixel
    engine::Vector3 touchPos{0, 0, 0};
    engine::Vector3 output{0, 0, 0};

    void OnInit() override;
    void OnUpdate() override;
    // Whether the pointer is over an interface element that takes hits.
    bool PointerOverUI() const;

private:
    void Idle();
};

}  // namespace Vornel
