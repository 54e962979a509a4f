#pragma once
// Where a world point appears on screen through the game camera (GameData.cam): logical screen
// pixels, origin bottom-left. False without a camera or for a point behind it, so callers leave
// their widget where it is.
#include "engine/math/math.h"
#include "engine/render/camera.h"

#include <optional>

namespace Vornel {

class GameData;

bool WorldToScreen(const GameData& game, const engine::Vector3& world, engine::Vector3& screen);
// The game camera's projection taken once, for many points a frame; none without a camera.
std::optional<engine::ScreenProjection> GameProjection(const GameData& game);

}  // namespace Vornel
