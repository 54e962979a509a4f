// Continuations posted from worker threads run on the main thread's frame, each exactly once.
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(ThreadedPost, EveryPostFromWorkersRunsOnceOnTheMainThread) {
    engine::EngineSettings settings;
    settings.assetsRoot = SOULGATE_FIXTURES;
    engine::Engine engine(settings);
    const std::thread::id main = std::this_thread::get_id();
    int ran = 0;  // main thread only: a data race here is what the sanitizer looks for
    std::atomic<bool> offMain{false};
    constexpr int kWorkers = 4, kPosts = 200;
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&] {
            for (int i = 0; i < kPosts; ++i)
                engine.Post([&] {
                    ++ran;
                    if (std::this_thread::get_id() != main) offMain = true;
                });
        });
    // Frames run while the workers post.
    while (ran < kWorkers * kPosts) engine.Frame(1.0 / 60);
    for (auto& t : workers) t.join();
    engine.Frame(1.0 / 60);
    EXPECT_EQ(ran, kWorkers * kPosts);
    EXPECT_FALSE(offMain);
}

}  // namespace
