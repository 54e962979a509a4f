// The cost of one Instantiate of trees the game copies in play, in the shipped scene: a copy made
// straight through the type registry (what Instantiate does) against the JSON round trip it
// replaced (write the tree out, build it again). Copies are freed in batches outside the timing.
//
//   BM_Instantiate/<tree>/0   JSON round trip, then into the scene
//   BM_Instantiate/<tree>/1   direct copy (Engine::Instantiate)
#include "engine/core/engine.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/scene_builder.h"
#include "engine/setup/standard_modules.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Templates the game copies during play, and a whole skeleton of the scene.
const char* const kTrees[] = {"templates/ui/hp_bar", "templates/ui/coin", "templates/effects/hit",
                              "templates/world/soul", "templates/ui/floating_text", "Guard M1"};

struct Scene {
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;

    Scene() {
        std::string pattern = (std::filesystem::temp_directory_path() / "soulgate-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        engine::EngineSettings s;
        s.assetsRoot = SOULGATE_ASSETS;
        s.dataDir = dir;
        engine = std::make_unique<engine::Engine>(s);
        engine::ModuleSetup setup;
        setup.recordingServices = true;  // no devices, no network
        engine::StandardModules modules;
        std::string error;
        if (!engine::InstallStandardModules(*engine, setup, modules, error) ||
            !engine->LoadSceneNow("scenes/game.scene.json", error)) {
            std::fprintf(stderr, "instantiate_bench: %s\n", error.c_str());
            std::abort();
        }
        for (int i = 0; i < 3; ++i) engine->Frame(1.0 / 60);
    }
    ~Scene() {
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    engine::GameObject* Tree(const std::string& what) {
        std::string error;
        if (what.starts_with("templates/")) return engine->assets().LoadTemplate(what, error);
        return engine->FindFirst([&](const engine::GameObject& g) { return g.name == what; });
    }
};

void BM_Instantiate(benchmark::State& state) {
    static Scene scene;
    engine::Engine& e = *scene.engine;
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
