#pragma once
// The HUD: the experience bar and counter, the rolling money counter, and the coins and
// experience tokens that fly from a point of the screen to their counter. A plain component, not a
// framework screen: it stays up whatever the game state.
#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/core/component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Vornel {

class GameData;

class PlayerScreen final : public engine::Component {
public:
    engine::Ref<engine::ui::Image> xpBar;
    engine::Ref<engine::ui::Text> xpText;
    engine::Ref<engine::ui::Text> moneyText;
    engine::Ref<engine::GameObject> coin;  // templates of one flying element
    engine::Ref<engine::GameObject> exp;
    engine::Ref<engine::Transform> coinsFolder;
    engine::Ref<GameData> game;

    void PreStart(GameData& gameData);
    // `count` elements fly from the screen point `pos` (pixels) to the money / experience counter.
    void SpawnCoins(const engine::Vector3& pos, int count);
    void SpawnExp(const engine::Vector3& pos, int count);

private:
    void Spawn(const engine::Ref<engine::GameObject>& element, const engine::Ref<engine::ui::Text>& counter,
               const engine::Vector3& pos, int count);
};

}  // namespace Vornel
