#pragma once
// Shows a floating number or word above a scene node: a copy of GameData.floatingTextPrefab under
// GameData.floatingTextsParent, at the camera's screen point of the node lifted by one unit and
// jittered by half a random vector. While more than GameConfig.floatingTextsCountLimit texts live,
// a request shows nothing (so at most limit + 1 are alive).
//
// This is GameData's FloatingText operation; it lives in the game layer because the record cannot
// reach the game's FloatingText component.
#include "engine/core/transform.h"
#include "engine/math/math.h"

#include <string>

namespace Vornel {

class GameData;

void ShowFloatingText(GameData& game, const std::string& text, const engine::Color& color,
                      engine::Transform* target, bool crit);

}  // namespace Vornel
