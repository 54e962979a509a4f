#pragma once
// Steers the hero from GameData.Joystick: the hero turns gradually towards the joystick's heading
// and always walks along its own facing, so it runs in arcs; speed eases up and brakes (braking is
// quicker); gravity pulls it while it is off the ground. Also drives the "Run" flag and counts the
// distance actually run.
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "framework/game_system.h"

namespace Vornel {

class PlayerComponent;

class PlayerControl final : public GameSystem {
public:
    float AccelerationSmooth = 1;  // speed-lerp rate per second while steering
    float BrakeSmooth = 3;         // while not steering
    float RotationSmooth = 1;      // turn-lerp rate per second
    float curSpeed = 0;            // units per second
    float fallSpeed = 0;           // units per second, negative is down
    engine::Ref<engine::Transform> looker;  // its facing is the wanted heading

    void OnInit() override;
    void OnUpdate() override;
    // Vertical speed under gravity, at most twice gravity per second; moves the hero by it.
    void Falling();

private:
    void SetRun(PlayerComponent& hero, bool run);
};

}  // namespace Vornel
