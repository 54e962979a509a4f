/*
 * Finds the game camera through GameData and projects world points with it; WorldToScreen fetches
 * a fresh projection on each call.
 */
#include "player/screen_point.h"

#include "engine/render/camera.h"
#include "framework/game_data.h"
#include "player/camera_point_component.h"

namespace Vornel {

std::optional<engine::ScreenProjection> GameProjection(const GameData& game) {
    const CameraPointComponent* point = game.cam.Get();
    const engine::Camera* camera = point ? point->camera.Get() : nullptr;
    if (!camera) return std::nullopt;
    return camera->Projection();
}

bool WorldToScreen(const GameData& game, const engine::Vector3& world, engine::Vector3& screen) {
    const auto projection = GameProjection(game);
    if (!projection) return false;
    screen = projection->ToScreen(world);
    // A point behind the camera still overwrites screen; without a camera it is left untouched.
    return screen.z > 0;
}

}  // namespace Vornel
