#pragma once
// Coins that burst from a kill: a few gold coins pop up from the body, spin, bounce once on the
// ground and shrink away, while the interface's coins fly to the money counter. For the eye only:
// they take no random number of the game's and a headless run shows none.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "framework/signal_bus.h"

#include <vector>

namespace Vornel {

class EnemyComponent;

class CoinBurst final : public engine::Component {
public:
    engine::Ref<engine::GameObject> coin;  // template of one coin, upright, facing +z
    int count = 4;                         // coins per kill
    float life = 1.2f;                     // seconds a coin lasts, its shrinking included
    float shrink = 0.25f;                  // seconds it shrinks away over at the end
    float turnsPerSecond = 2.5f;
    float upSpeed = 4.5f, outSpeed = 1.6f, gravity = 20;

    void Start() override;
    void LateUpdate() override;

private:
    struct Flying {
        engine::Ref<engine::GameObject> go;
        engine::Vector3 position{0, 0, 0}, velocity{0, 0, 0};
        float ground = 0, age = 0, turn = 0;
        bool bounced = false;
    };
    void Burst(const EnemyComponent& enemy);

    std::vector<Flying> flying_;
    std::vector<engine::Ref<engine::GameObject>> spare_;
    unsigned bursts_ = 0;  // spreads each burst's directions without a random number
    Connections listening_;
};

}  // namespace Vornel
