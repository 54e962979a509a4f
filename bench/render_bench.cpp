// What a frame of the demo scene costs at the phone's 1080x1920, drawn offscreen by Mesa's
// software rasteriser (the same one the window gets under Xvfb), and what gathering and
// batching a crowded scene costs on the CPU.
#include "engine/core/engine.h"
#include "engine/platform/offscreen_gl_context.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/frame_scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_module.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <filesystem>

namespace {

// Goes up from this source file through bench to the repository root, then into assets, so the
// benchmark needs the source tree in place when it runs.
const std::filesystem::path kAssets = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";

void BM_DemoSceneFrame(benchmark::State& state) {
    // Declared before the engine so that it is destroyed after it, on the early returns too.
    engine::OffscreenGlContext gl;
    std::string error;
    if (!gl.Create(engine::OffscreenGlContext::Api::Desktop33, 1080, 1920, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::EngineSettings settings;
    settings.assetsRoot = kAssets;
    engine::Engine engine(settings);
    auto* renderer = engine.AddModule(std::make_unique<engine::render::RenderModule>(engine));
    renderer->SetTarget({gl.framebuffer(), 1080, 1920});
    if (!engine.LoadSceneNow("scenes/demo.scene.json", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // One simulated second, run before the timed loop so that it does not count.
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);  // particles reach their steady count
    for (auto _ : state) {
        engine.Frame(1.0 / 60);
        glFinish();  // the rasteriser's work belongs to the frame
    }
    // Both counters are read once after the loop; they are not averages over the run.
    state.counters["drawCalls"] = renderer->stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer->stats().triangles);
    // Done by hand while the GL context still exists.
    renderer->ReleaseGpuResources();
}
BENCHMARK(BM_DemoSceneFrame)->Unit(benchmark::kMillisecond);

// Creates no GL context and no render module, so only the CPU side is timed.
void BM_CollectCrowd(benchmark::State& state) {
    engine::Engine engine;
    engine.CreateGameObject("camera")->AddComponent<engine::Camera>();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* parent = engine.CreateGameObject("enemy");
        // Rows of 40, one unit apart: enemy 85 stands at x 5, z 2.
        parent->transform().SetLocalPosition({static_cast<float>(i % 40), 0, static_cast<float>(i / 40)});
        for (int part = 0; part < 4; ++part) {
            engine::GameObject* go = engine.CreateGameObject("part", &parent->transform());
            auto* mr = go->AddComponent<engine::MeshRenderer>();
            // The four parts take the mesh kinds numbered 0 to 3, so each enemy mixes meshes.
            mr->mesh = static_cast<engine::MeshKind>(part);
        }
    }
    // Built once and passed to every iteration, which keeps its construction out of the timing.
    engine::render::FrameScene scene;
    for (auto _ : state) {
        engine::render::CollectFrame(engine, scene);
        benchmark::DoNotOptimize(scene.opaque.data());
    }
    state.counters["instances"] = static_cast<double>(scene.meshInstanceCount());
    state.counters["batches"] = static_cast<double>(scene.opaque.size());
}
// With four parts each, 100 and 500 enemies give 400 and 2000 mesh renderers.
BENCHMARK(BM_CollectCrowd)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
