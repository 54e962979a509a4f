/*
 * Projects a world point through the camera held by the game's camera point.
 */
#include "services/screen_point.h"

#include "engine/render/camera.h"
#include "framework/game_data.h"
#include "player/camera_point_component.h"

namespace Vornel {

// Without a camera, screen is left untouched. For a point level with or behind the camera, screen
// is written but the result is still false, so callers must check it first.
bool WorldToScreen(const GameData& game, const engine::Vector3& world, engine::Vector3& screen) {
    const CameraPointComponent* point = game.cam.Get();
    const engine::Camera* camera = point ? point->camera.Get() : nullptr;
    if (!camera) return false;
    screen = camera->WorldToScreenPoint(world);
    return screen.z > 0;
}

}  // namespace Vornel
