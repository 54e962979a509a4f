#include "progression/player_screen.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/core/tree_copy.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/game_data.h"

#include <algorithm>

namespace Vornel {

namespace {
constexpr float kSpread = 0.25f;
}  // namespace

engine::Vector2 PlayerScreen::FlightPoint(engine::Vector2 start, engine::Vector2 end, float t) {
    // Out sideways to below the counter first, then up to it: the counters sit in the top corners,
    // so the way rises beside the mission card between them, not across it.
    const engine::Vector2 bend{end.x, start.y};
    const float u = engine::Clamp01(t), v = 1 - u;
    return start * (v * v) + bend * (2 * u * v) + end * (u * u);
}

void PlayerScreen::PreStart(GameData& gameData) {
    game = &gameData;
}

void PlayerScreen::Refill() {
    // One copy a frame: a refill must not show in the frame times, and the reserve is deep enough
    // for a run of missions completed one after the other.
    int budget = 1;
    // The budget is shared and coins come first, so experience copies are made only once the coin
    // reserve is full. With a reserve of 10 each, filling both takes 20 calls.
    engine::Engine& e = engine::Engine::Get();
    for (auto [element, r] : {std::pair{coin.Get(), &coinReserve_}, std::pair{exp.Get(), &expReserve_}}) {
        while (element && budget > 0 && std::ssize(r->ready) < reserve) {
            r->ready.emplace_back(engine::CopyTree(e, *element));
            --budget;
        }
    }
}

void PlayerScreen::OnDestroy() {
    // Detached copies belong to no scene: nothing else would ever free them.
    for (Reserve* r : {&coinReserve_, &expReserve_})
        for (auto& ready : r->ready) engine::Engine::Get().DestroyImmediate(ready.Get());
}

engine::GameObject* PlayerScreen::Take(const engine::GameObject& element, Reserve& r) {
    engine::Engine& e = engine::Engine::Get();
    while (!r.ready.empty()) {
        engine::GameObject* copy = r.ready.back().Get();
        r.ready.pop_back();
        // A prepared copy may have been destroyed meanwhile; it is dropped and the next one tried.
        if (!copy) continue;
        // As Instantiate would have made it.
        copy->name = element.name + "(Clone)";
        e.AddToScene(*copy, coinsFolder.Get());
        return copy;
    }
    // An empty reserve costs the copying work now, but the caller still gets its element.
    return e.Instantiate(element, coinsFolder.Get());
}

void PlayerScreen::SpawnCoins(const engine::Vector3& pos, int count) {
    Spawn(coin, coinReserve_, moneyText, pos, count);
}

void PlayerScreen::SpawnExp(const engine::Vector3& pos, int count) {
    Spawn(exp, expReserve_, xpText, pos, count);
}

void PlayerScreen::Spawn(const engine::Ref<engine::GameObject>& element, Reserve& ready,
                         const engine::Ref<engine::ui::Text>& counter, const engine::Vector3& pos,
                         int count) {
    if (!element) return;
    engine::Engine& e = engine::Engine::Get();
    engine::Random& random = e.random();
    // A big reward is a handful of coins, not a swarm over the counters for seconds: the counter
    // rolls to the whole sum anyway.
    count = std::min(count, maxFlying);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* copy = Take(*element, ready);
        auto* rect = copy ? copy->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (!rect) {
            e.Destroy(copy);
            continue;
        }
        const engine::Vector2 start{pos.x, pos.y};
        rect->SetScreenPosition(start);
        const float time = random.Range(0.5f, 1.2f);
        const float w = static_cast<float>(random.Range(-250, 250));
        const float h = static_cast<float>(random.Range(-250, 250));
        // A quarter of the drawn spread (in reference pixels): it varies the way without throwing
        // a coin across the mission card.
        const engine::Vector2 spread = engine::Vector2(w, h) * (kSpread * static_cast<float>(e.screenWidth()) / 1080.0f);
        engine::Ref<engine::ui::RectTransform> flying(rect);
        engine::Ref<engine::ui::Text> aim(counter);
        engine::Ref<engine::GameObject> self(copy);
        // The counter is re-read at every step, so the element lands on it wherever it is.
        engine::Tweens()
            .Value(0.0f, 1.0f, time,
                   [flying, aim, start, spread](float t) {
                       engine::ui::RectTransform* r = flying.Get();
                       if (!r) return;
                       const engine::ui::Text* target = aim.Get();
                       const engine::ui::RectTransform* targetRect =
                           target ? target->GetComponent<engine::ui::RectTransform>() : nullptr;
                       const engine::Vector2 end = targetRect ? targetRect->ScreenPosition() : start;
                       r->SetScreenPosition(FlightPoint(start, end, t) + spread * (4 * t - 4 * t * t));
                   })
            .SetEase(engine::Ease::InCubic)
            .SetTarget(copy)
            .OnComplete([self] {
                if (engine::GameObject* go = self.Get()) engine::Destroy(go);
            });
    }
}

SG_TYPE(PlayerScreen, engine::Component) {
    SG_FIELD(xpBar);
    SG_FIELD(xpText);
    SG_FIELD(moneyText);
    SG_FIELD(stageText);
    SG_FIELD(coin);
    SG_FIELD(exp);
    SG_FIELD(coinsFolder);
    SG_FIELD(reserve);
    SG_FIELD(maxFlying);
}

}  // namespace Vornel
