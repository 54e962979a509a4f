// Cost of leaving a scene: a reload (or quitting) tears down every root of the old one.
#include "engine/core/engine.h"
#include "engine/core/register.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

class Listener : public engine::Component {
public:
    int calls = 0;
    void OnDisable() override { ++calls; }
    void OnDestroy() override { ++calls; }
};
SG_TYPE(Listener, engine::Component) {}

std::string EmptySceneRoot() {
    auto dir = std::filesystem::temp_directory_path() / "soulgate_teardown_bench";
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes/empty.scene.json") << R"({"objects": []})";
    return dir.string();
}

// state.range(0) roots, each with a child and a component on both.
void BM_UnloadScene(benchmark::State& state) {
    engine::EngineSettings settings;
    settings.assetsRoot = EmptySceneRoot();
    engine::Engine engine(settings);
    std::string error;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < state.range(0); ++i) {
            engine::GameObject* root = engine.CreateGameObject("root");
            root->AddComponent<Listener>();
            engine.CreateGameObject("child", &root->transform())->AddComponent<Listener>();
        }
        state.ResumeTiming();
        if (!engine.LoadSceneNow("scenes/empty.scene.json", error)) state.SkipWithError(error.c_str());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UnloadScene)->Arg(1000)->Arg(10000)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
