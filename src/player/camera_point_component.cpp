/*
 * Remembers the camera's starting pose and brings it back on request, at once or as a tween.
 */
#include "player/camera_point_component.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"

namespace Vornel {

void CameraPointComponent::Start() {
    if (!camera) return;
    // The pose is local, so Back restores it relative to the parent even if that has moved. Start
    // must run before Back for the pose to be known.
    pos = camera->transform().localPosition();
    rot = camera->transform().localRotation();
}

void CameraPointComponent::Back(float time) {
    if (!camera) return;
    engine::Transform& t = camera->transform();
    // Exactly 0 snaps into place; other values become the duration of both tweens, so turn and
    // move end together.
    if (time != 0) {
        engine::TweenManager& tweens = engine::TweenManager::Of(engine::Engine::Get());
        tweens.RotateLocalTo(t, rot, time);
        tweens.MoveLocalTo(t, pos, time);
    } else {
        t.SetLocalPosition(pos);
        t.SetLocalRotation(rot);
    }
}

SG_TYPE(CameraPointComponent, engine::Component) {
    SG_FIELD(shaker);
    SG_FIELD(camera);
    SG_FIELD(pos, engine::kFieldTransient);
    SG_FIELD(rot, engine::kFieldTransient);
}

}  // namespace Vornel
