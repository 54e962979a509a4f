#include "player/camera_shake.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "util/my.h"

namespace Vornel {

engine::Routine CameraShake(engine::Ref<engine::Transform> shaker, float time, float magnitude) {
    if (!(time > 0)) co_return;
    // Single precision on purpose: after ten steps of 0.1 the amplitude lands just below 0.
    for (float k = 1; k >= 0; k -= 0.1f / time) {
        engine::Transform* t = shaker.Get();
        if (!t) co_return;
        engine::TweenManager::Of(engine::Engine::Get()).MoveLocalTo(*t, My::RandomVector3() * magnitude * k, 0.1f);
        co_await engine::Wait(0.1);
    }
}

}  // namespace Vornel
