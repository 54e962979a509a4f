/*
 * Each late update moves the camera point found at init towards one of two goals: a shown object
 * while its timer runs, otherwise the hero. OnInit must run first, since it fills game->cam, which
 * the other methods read, and connects ShowObject and Shake to their signals. ShowObject only
 * records a goal and a timer, which OnLateUpdate uses up. On the hero's path the point's yaw is
 * handed to the joystick, which keeps steering relative to the view.
 */
#include "player/game_camera.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "framework/game_data.h"
#include "framework/signals.h"
#include "player/camera_point_component.h"
#include "player/camera_shake.h"
#include "player/joystick_system.h"
#include "player/player_component.h"

namespace Vornel {

void GameCamera::OnInit() {
    engine::Engine& e = engine::Engine::Get();
    game->cam = e.FindObjectOfType<CameraPointComponent>();
    if (CameraPointComponent* cam = game->cam.Get(); cam && cam->camera) runPos = cam->camera->transform().localPosition();
    joy = e.FindObjectOfType<JoystickSystem>();
    listening += SignalBus::Get<SignalShowObject>().AddListener(this, &GameCamera::ShowObject);
    listening += SignalBus::Get<SignalCameraShake>().AddListener(this, &GameCamera::Shake);
}

void GameCamera::ShowObject(engine::Transform* obj) {
    // A new request replaces the current one and restarts the full time.
    ShowObj = obj;
    showTimer = kShowSeconds;
}

void GameCamera::Shake(float time, float magnitude) {
    if (CameraPointComponent* cam = game->cam.Get()) StartRoutine(CameraShake(cam->shaker, time, magnitude));
}

void GameCamera::OnLateUpdate() {
    CameraPointComponent* cam = game->cam.Get();
    if (!cam) {
        engine::log::WarningOnce("game camera: the run found no CameraPointComponent; the camera stays");
        return;
    }
    engine::Transform& point = cam->transform();
    const float dt = engine::GetTime().deltaTime;

    if (engine::Transform* shown = ShowObj.Get()) {
        if (showTimer > 0) {
            showTimer -= dt;
            // At 60 frames a second and Smooth 5 this covers about 2.8% of the gap per frame, a
            // third of the rate used for the hero. The clamp stops a long frame from overshooting.
            point.SetPosition(engine::Lerp(point.position(), shown->position(), engine::Clamp01(Smooth * dt / 3)));
            if (engine::Camera* camera = cam->camera.Get()) {
                engine::Transform& c = camera->transform();
                c.SetLocalPosition(engine::Lerp(c.localPosition(), runPos, engine::Clamp01(dt * Smooth)));
            }
            return;
        }
        // Reached once the timer has run out; following the hero resumes in this same frame.
        ShowObj = nullptr;
    }

    PlayerComponent* hero = game->Player.Get();
    if (!hero) return;
    engine::Vector3 target = hero->transform().position();
    if (game->parametersOpened() || game->shopOpened()) target -= engine::Vector3(0, kPanelDrop, 0);
    point.SetPosition(engine::Lerp(point.position(), target, engine::Clamp01(Smooth * dt)));

    if (hero->location) return;
    // At z = 10 the rig settles at -30 degrees, and the joystick receives 60.
    const engine::Quaternion heading = engine::Euler(0, kYawPerUnitZ * hero->transform().position().z, 0);
    point.SetRotation(engine::Nlerp(point.rotation(), heading, dt * kTurnRate));
    if (JoystickSystem* j = joy.Get()) j->cameraYAngle = engine::Yaw(point.rotation()) + 90;
}

SG_SYSTEM(GameCamera, GameSystem) {
    SG_FIELD(Smooth);
    SG_FIELD(LookForward);
    SG_FIELD(LookSmooth);
    SG_FIELD(battlePos);
    SG_FIELD(runPos, engine::kFieldTransient);
    SG_FIELD(ShowObj, engine::kFieldTransient);
    SG_FIELD(showTimer, engine::kFieldTransient);
    SG_FIELD(joy, engine::kFieldTransient);
    SG_FIELD(battleTimer, engine::kFieldTransient);
}

}  // namespace Vornel
