// The cost of one Instantiate of trees the game copies in play, in the shipped scene: a copy made
// straight through the type registry (what Instantiate does) against the JSON round trip it
// replaced (write the tree out, build it again). Copies are freed in batches outside the timing.
//
//   BM_Instantiate/<tree>/0   JSON round trip, then into the scene
//   BM_Instantiate/<tree>/1   direct copy (Engine::Instantiate)
#include "engine/core/engine.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/scene_builder.h"
#include "shipped_game.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Templates the game copies during play, and a whole skeleton of the scene.
const char* const kTrees[] = {"templates/ui/hp_bar", "templates/ui/coin", "templates/effects/hit",
                              "templates/world/soul", "templates/ui/floating_text", "Guard M1"};

struct Scene {
    ShippedGame shipped;

    Scene() {
        shipped.Load("instantiate_bench");
        for (int i = 0; i < 3; ++i) shipped.engine->Frame(1.0 / 60);
    }
    engine::GameObject* Tree(const std::string& what) {
        std::string error;
        if (what.starts_with("templates/")) return shipped.engine->assets().LoadTemplate(what, error);
        return shipped.engine->FindFirst([&](const engine::GameObject& g) { return g.name == what; });
    }
};

void BM_Instantiate(benchmark::State& state) {
    static Scene scene;
    engine::Engine& e = *scene.shipped.engine;
    const engine::GameObject* original = scene.Tree(kTrees[state.range(0)]);
    if (!original) {
        state.SkipWithError("no such tree");
        return;
    }
    const bool direct = state.range(1) != 0;
    std::vector<engine::GameObject*> made;
    for (auto _ : state) {
        engine::GameObject* copy = nullptr;
        if (direct) {
            copy = e.Instantiate(*original);
        } else {
            std::string error;
            copy = engine::CloneTree(e, *original, error);
            copy->name = original->name + "(Clone)";
            e.AddToScene(*copy, nullptr);
        }
        made.push_back(copy);
        if (made.size() == 256) {
            state.PauseTiming();
            for (engine::GameObject* g : made) e.DestroyImmediate(g);
            made.clear();
            state.ResumeTiming();
        }
    }
    for (engine::GameObject* g : made) e.DestroyImmediate(g);
    state.SetLabel(std::string(kTrees[state.range(0)]) + (direct ? ", direct" : ", through JSON"));
}
BENCHMARK(BM_Instantiate)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
