// Cost of one tween step with many running tweens (coin flights, fills, moves).
#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"

#include <benchmark/benchmark.h>

namespace {

// Moves the clock by hand and calls OnTweens directly, which keeps the rest of a frame out of the
// measurement.
void BM_TweenStep(benchmark::State& state) {
    engine::Engine engine;
    auto& tweens = engine::TweenManager::Of(engine);
    // Sized once: the callbacks hold references to the elements, so growing the vector later would
    // leave them dangling. At 1/60 s a step, a tween of 1e6 s needs 60 million steps to end.
    std::vector<float> values(static_cast<size_t>(state.range(0)));
    for (float& v : values)
        tweens.Value(0, 1, 1e6f, [&v](float x) { v = x; }).OnUpdate([] {}).SetEase(engine::Ease::InCubic);
    engine.Frame(1.0 / 60);  // past the frame they were made in
    for (auto _ : state) {
        engine.time().time += 1.0 / 60;
        tweens.OnTweens();
    }
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenStep)->Arg(100)->Arg(1000);

// All tweens write the same v. Items count sequences, not their tweens: 100 sequences hold 400
// tweens but add 100 a step.
void BM_SequenceStep(benchmark::State& state) {
    engine::Engine engine;
    auto& tweens = engine::TweenManager::Of(engine);
    float v = 0;
    for (int i = 0; i < state.range(0); ++i) {
        engine::Sequence s = tweens.CreateSequence();
        for (int k = 0; k < 4; ++k) s.Append(tweens.Value(0, 1, 1e5f, [&v](float x) { v = x; }));
    }
    engine.Frame(1.0 / 60);
    for (auto _ : state) {
        engine.time().time += 1.0 / 60;
        tweens.OnTweens();
    }
    benchmark::DoNotOptimize(v);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SequenceStep)->Arg(100);

}  // namespace
