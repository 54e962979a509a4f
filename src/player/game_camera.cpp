#include "player/game_camera.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "framework/game_data.h"
#include "framework/signals.h"
#include "level/location_component.h"
#include "player/camera_point_component.h"
#include "player/camera_shake.h"
#include "player/joystick_system.h"
#include "player/player_component.h"

namespace Vornel {

void GameCamera::OnInit() {
    engine::Engine& e = engine::Engine::Get();
    game->cam = e.FindObjectOfType<CameraPointComponent>();
    if (CameraPointComponent* cam = game->cam.Get(); cam && cam->camera) runPos = cam->camera->transform().localPosition;
    joy = e.FindObjectOfType<JoystickSystem>();
    SignalBus::Get<SignalShowObject>().AddListener(this, &GameCamera::ShowObject);
    SignalBus::Get<SignalCameraShake>().AddListener(this, &GameCamera::Shake);
}

void GameCamera::ShowObject(engine::Transform* obj) {
    ShowObj = obj;
    showTimer = kShowSeconds;
}

void GameCamera::Shake(float time, float magnitude) {
    if (CameraPointComponent* cam = game->cam.Get()) StartRoutine(CameraShake(cam->shaker, time, magnitude));
}

void GameCamera::OnLateUpdate() {
    CameraPointComponent* cam = game->cam.Get();
    if (!cam) return;
    engine::Transform& point = cam->transform();
    const float dt = engine::GetTime().deltaTime;

    if (engine::Transform* shown = ShowObj.Get()) {
        if (showTimer > 0) {
            showTimer -= dt;
            point.SetPosition(engine::Lerp(point.position(), shown->position(), engine::Clamp01(Smooth * dt / 3)));
            if (engine::Camera* camera = cam->camera.Get()) {
                engine::Transform& c = camera->transform();
                c.localPosition = engine::Lerp(c.localPosition, runPos, engine::Clamp01(dt * Smooth));
            }
            return;
        }
        ShowObj = nullptr;
    }

    PlayerComponent* hero = game->Player.Get();
    if (!hero) return;
    engine::Vector3 target = hero->transform().position();
    if (game->parametersOpened || game->shopOpened) target -= engine::Vector3(0, kPanelDrop, 0);
    point.SetPosition(engine::Lerp(point.position(), target, engine::Clamp01(Smooth * dt)));

    if (hero->location) return;
    const engine::Quaternion heading = engine::Euler(0, kYawPerUnitZ * hero->transform().position().z, 0);
    point.SetRotation(engine::Nlerp(point.rotation(), heading, dt * kTurnRate));
    if (JoystickSystem* j = joy.Get()) j->cameraYAngle = engine::Yaw(point.rotation()) + 90;
}

SG_SYSTEM(GameCamera, GameSystem) {
    t.Field("Smooth", &GameCamera::Smooth);
    t.Field("LookForward", &GameCamera::LookForward);
    t.Field("LookSmooth", &GameCamera::LookSmooth);
    t.Field("battlePos", &GameCamera::battlePos);
    t.Field("runPos", &GameCamera::runPos, engine::kFieldTransient);
    t.Field("ShowObj", &GameCamera::ShowObj, engine::kFieldTransient);
    t.Field("showTimer", &GameCamera::showTimer, engine::kFieldTransient);
    t.Field("joy", &GameCamera::joy, engine::kFieldTransient);
    t.Field("battleTimer", &GameCamera::battleTimer, engine::kFieldTransient);
}

}  // namespace Vornel
