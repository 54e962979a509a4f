#pragma once
// The HUD: the experience bar and counter, the rolling money counter, the stage label, and the coins and
// experience tokens that fly from a point of the screen to their counter. A plain component, not a
// framework screen: it stays up whatever the game state.
#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/core/component.h"

#include <vector>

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
    engine::Ref<engine::ui::Text> stageText;  // "STAGE 2": the stage the world is at, counted from 1
    engine::Ref<engine::GameObject> coin;  // templates of one flying element
    engine::Ref<engine::GameObject> exp;
    engine::Ref<engine::Transform> coinsFolder;
    engine::Ref<GameData> game;
    // Copies of each element kept ready, detached: a mission's reward flies hundreds at once, and
    // copying them all in that one frame cost more than a frame may.
    int reserve = 400;
    int maxFlying = 12;  // coins or motes in the air for one reward at most

    void PreStart(GameData& gameData);
    // Makes one ready copy a frame until each reserve is full.
    void Refill();
    // `count` elements fly from the screen point `pos` (pixels) to the money / experience counter.
    void SpawnCoins(const engine::Vector3& pos, int count);
    void SpawnExp(const engine::Vector3& pos, int count);
    // Where a flight from `start` to `end` (screen pixels) is at `t` of its way, before its spread.
    static engine::Vector2 FlightPoint(engine::Vector2 start, engine::Vector2 end, float t);

private:
    struct Reserve {
        std::vector<engine::Ref<engine::GameObject>> ready;  // detached copies, not yet shown
    };

    void OnDestroy() override;
    void Spawn(const engine::Ref<engine::GameObject>& element, Reserve& ready,
               const engine::Ref<engine::ui::Text>& counter, const engine::Vector3& pos, int count);
    // A ready copy put into the coins folder, or a fresh one when none is ready.
    engine::GameObject* Take(const engine::GameObject& element, Reserve& from);

    Reserve coinReserve_;
    Reserve expReserve_;
};

}  // namespace Vornel
