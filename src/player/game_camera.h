#pragma once
// Moves the camera rig after every update. The point glides after the hero (5 units below it while
// the upgrade or shop panels are open, which closes the view in); asked to show an object, it
// glides there for 3 seconds instead. Outside every location the rig turns with the hero's world
// z (a yaw of -3 degrees per unit), which is how the view follows the winding path between
// locations, and the joystick's heading follows the rig; inside a location the heading holds.
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "framework/game_system.h"

namespace Vornel {

class JoystickSystem;

class GameCamera final : public GameSystem {
public:
    float Smooth = 5;  // follow rate per second
    bool LookForward = false;
    float LookSmooth = 5;
    engine::Vector3 battlePos{0, 0, 0};
    engine::Vector3 runPos{0, 0, 0};  // the camera's local offset, eased back to while showing
    engine::Ref<engine::Transform> ShowObj;
    float showTimer = 0;
    engine::Ref<JoystickSystem> joy;
    float battleTimer = 0;

    void OnInit() override;
    void OnLateUpdate() override;
    void ShowObject(engine::Transform* obj);
    void Shake(float time, float magnitude);

    static constexpr float kShowSeconds = 3;
    static constexpr float kPanelDrop = 5;     // units below the hero while a panel is open
    static constexpr float kYawPerUnitZ = -3;  // degrees of rig yaw per unit of the hero's world z
    static constexpr float kTurnRate = 5;      // turn-lerp rate per second
};

}  // namespace Vornel
