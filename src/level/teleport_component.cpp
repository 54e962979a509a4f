/*
 * Raises a teleport for one hero and, when that hero enters its trigger, sends out the request to
 * travel. Spawn must run before a touch counts, since it sets the player that Touched compares
 * against and subscribes to the trigger. Upd separately turns the sign to the camera.
 */
#include "level/teleport_component.h"

#include "engine/core/register.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "framework/game_data.h"
#include "framework/physics_listeners.h"
#include "framework/signals.h"
#include "level/location_component.h"
#include "player/camera_point_component.h"

namespace Vornel {

void TeleportComponent::Spawn(engine::Transform& hero) {
    player = &hero;
    // Zero scale goes on before activation, so the teleport is not seen at full size before the
    // tween grows it.
    transform().SetLocalScale(engine::Vector3(0));
    gameObject().SetActive(true);
    engine::Tweens().ScaleTo(transform(), 1, 1);
    // One subscription however often it is raised: a second one would send the hero home twice
    // per touch and report the level complete twice.
    if (listening_ || !toucher) return;
    listening_ = true;
    // The handler tests its Ref, so a touch arriving after this component is gone does nothing.
    toucher->TriggerEnterEvent += [self = engine::Ref<TeleportComponent>(this)](engine::Transform* target) {
        if (self) self->Touched(target);
    };
}

void TeleportComponent::Touched(engine::Transform* target) {
    if (!target || !player || target != player.Get()) return;
    SignalBus::Get<SignalTeleportPlayer>().Dispatch();
}

void TeleportComponent::Upd(const GameData& game) {
    const CameraPointComponent* rig = game.cam.Get();
    const engine::Camera* camera = rig ? rig->camera.Get() : nullptr;
    if (canvas && camera) canvas->LookAt(camera->transform().position());
}

SG_TYPE(TeleportComponent, engine::Component) {
    SG_FIELD(loc);
    SG_FIELD(canvas);
    SG_FIELD(toucher);
    SG_FIELD(player, engine::kFieldTransient);
}

}  // namespace Vornel
