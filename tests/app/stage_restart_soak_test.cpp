// Reloads the shipped game scene again and again with the bot playing in between, as the stage
// restart does, and checks that nothing piles up from one reload to the next. SOULGATE_SOAK_FRAMES
// sets the frames played between reloads (longer runs by hand on the release build).
#include "bot_game.h"
#include "engine/tween/tween_manager.h"
#include "framework/signal_bus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Counts {
    size_t objects, tweens, routines, listeners;
};

Counts Now(engine::Engine& engine) {
    return {engine::objects::LiveCount(), engine::TweenManager::Of(engine).ActiveCount(), engine.routines().Count(),
            Vornel::SignalBus::ListenerTotal()};
}

TEST(StageRestartSoak, TwentyReloadsWithTheBotPlayingLeaveEveryCountFlat) {
    const char* env = std::getenv("SOULGATE_SOAK_FRAMES");
    const int framesPerReload = env ? std::max(1, std::atoi(env)) : 120;
    testing_support::BotGame game(5);
    engine::Engine& engine = game.engine;
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    // Counted on the second frame of each fresh scene, once its start-up has run.
    std::vector<Counts> counts;
    for (int reload = 0; reload <= 20; ++reload) {
        for (int f = 0; f < framesPerReload; ++f) {
            engine.Frame(1.0 / 60);
            ASSERT_EQ(engine.sceneLoadError(), "");
            if (f == 1) counts.push_back(Now(engine));
            game.bot.AfterFrame(engine);
        }
        engine.LoadScene(0);
    }
    engine.Frame(1.0 / 60);
    for (size_t i = 0; i < counts.size(); ++i)
        std::printf("reload %2zu: %zu objects, %zu tweens, %zu routines, %zu listeners\n", i, counts[i].objects,
                    counts[i].tweens, counts[i].routines, counts[i].listeners);
    // The first scene is the base; every later one must come back to it.
    const Counts& base = counts[1];
    for (size_t i = 2; i < counts.size(); ++i) {
        SCOPED_TRACE("reload " + std::to_string(i));
        EXPECT_LE(counts[i].objects, base.objects);
        EXPECT_LE(counts[i].tweens, base.tweens);
        EXPECT_LE(counts[i].routines, base.routines);
        EXPECT_LE(counts[i].listeners, base.listeners);
    }
}

}  // namespace
