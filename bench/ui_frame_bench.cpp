// The interface's share of a frame: laying out a busy HUD and building its draw list.
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace engine;
using namespace engine::ui;

namespace {

// A HUD of `panels` cards (rounded background, icon, radial gauge, label, button) plus 51 floating
// numbers, the most the game keeps alive at once.
struct Hud {
    // The members below are initialised before this body runs, so the engine is ready for use
    // here. The engine takes ownership of the module and ui only points to it.
    explicit Hud(int panels) {
        ui = engine.AddModule(std::make_unique<UiModule>(engine, Vector2{1080, 1920}));
        GameObject* canvas = engine.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        // Gives every element the same anchors and pivot, so pos is measured the same way under
        // the canvas and inside a card.
        auto add = [&](GameObject* parent, Vector2 pos, Vector2 size) {
            GameObject* go = engine.CreateGameObject("e", &parent->transform());
            auto* r = go->AddComponent<RectTransform>();
            r->anchorMin = r->anchorMax = r->pivot = {0, 0};
            r->anchoredPosition = pos;
            r->sizeDelta = size;
            return go;
        };
        for (int i = 0; i < panels; ++i) {
            // Four cards to a row: card 5 goes to (260, 200). A card of 250 x 190 leaves a gap of
            // 10 both ways, and a row spans 3 * 260 + 250 = 1030 of the 1080 width.
            GameObject* card = add(canvas, {static_cast<float>(i % 4) * 260, static_cast<float>(i / 4) * 200}, {250, 190});
            card->AddComponent<Image>()->shape = ImageShape::RoundedRectangle;
            card->AddComponent<Button>();
            auto* icon = add(card, {10, 100}, {80, 80})->AddComponent<Image>();
            icon->shape = ImageShape::Icon;
            icon->icon = UiIcon::Coin;
            auto* gauge = add(card, {150, 100}, {80, 80})->AddComponent<Image>();
            gauge->shape = ImageShape::Ring;
            gauge->fillMethod = FillMethod::Radial360;
            gauge->fillAmount = 0.6f;
            // The number differs from card to card, so the labels are not one repeated string, and
            // the colour tags put markup into the text work.
            add(card, {10, 10}, {230, 60})->AddComponent<Text>()->text = "<color=#FFD040>" + std::to_string(1000 + i) + "</color> gold";
        }
        for (int i = 0; i < 51; ++i) {
            // Placed 20 apart but 200 wide, so neighbours overlap heavily.
            auto* t = add(canvas, {static_cast<float>(i * 20), 1500}, {200, 80})->AddComponent<Text>();
            t->text = std::to_string(i * 7) + "!";
            t->fontSize = 60;
        }
        // Layout comes first because the draw list is built from its results; running both here
        // keeps first-time work out of the timed loops.
        ui->Layout();
        ui->DrawList();  // bakes the glyphs once
    }
    Engine engine;
    UiModule* ui = nullptr;
};

// Nothing changes between passes, so this times laying out an unchanged HUD again. With 40 panels,
// add has made 40 * 4 + 51 = 211 elements.
void BM_Layout(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    for (auto _ : state) hud.ui->Layout();
    state.counters["elements"] = static_cast<double>(hud.ui->elements().size());
}
BENCHMARK(BM_Layout)->Arg(10)->Arg(40);

// Times both stages together; subtracting BM_Layout at the same panel count gives roughly the draw
// list's share.
void BM_LayoutAndDrawList(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        hud.ui->Layout();
        benchmark::DoNotOptimize(hud.ui->DrawList().vertices.data());
    }
    // Builds the list again after the loop just to read its sizes, outside the timing.
    state.counters["vertices"] = static_cast<double>(hud.ui->DrawList().vertices.size());
    state.counters["commands"] = static_cast<double>(hud.ui->DrawList().commands.size());
}
BENCHMARK(BM_LayoutAndDrawList)->Arg(10)->Arg(40);

}  // namespace
