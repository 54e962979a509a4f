// The bot plays on across the scene reload of a stage change.
#include "app/autoplay/autoplay_bot.h"
#include "engine/core/engine.h"
#include "engine/setup/standard_modules.h"
#include "framework/bootstrap.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "player/player_component.h"
#include "world/souls_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

engine::Vector3 HeroAt() {
    const Vornel::GameData* game = Vornel::Bootstrap::Instance()->GameData();
    return game->Player->transform().position();
}

TEST(AutoplayReload, TheHeroWalksAgainAfterAStageChangeInTheMiddleOfADrag) {
    std::string pattern = (std::filesystem::temp_directory_path() / "soulgate-reload-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    {
        engine::EngineSettings settings;
        settings.assetsRoot = SOULGATE_ASSETS;
        settings.dataDir = dir;
        settings.seed = 1;
        engine::Engine engine(settings);
        engine::StandardModules modules;
        std::string error;
        engine::ModuleSetup setup;
        setup.offline = true;  // the scene's network-time object must not reach the network from a test
        ASSERT_TRUE(engine::InstallStandardModules(engine, setup, modules, error)) << error;
        ASSERT_TRUE(engine.LoadBuildList(error)) << error;
        ASSERT_TRUE(engine.LoadSceneNow(0, error)) << error;
        app::AutoplayBot bot(nullptr);
        const auto play = [&](int frames) {
            for (int f = 0; f < frames; ++f) {
                engine.Frame(1.0 / 60);
                bot.AfterFrame(engine);
            }
        };
        // After the arrival (2 s), on the way to the master's cage: reloaded at a frame of running.
        play(150);
        bool running = false;
        for (int f = 0; f < 600 && !running; ++f) {
            const engine::Vector3 before = HeroAt();
            play(1);
            running = engine::Magnitude(HeroAt() - before) > 0.06f;
        }
        ASSERT_TRUE(running) << "the bot drags when the stage changes";
        // Accepted as the offer's button accepts it: a 2 s fade, the reload, the 2 s arrival.
        engine.FindObjectOfType<Vornel::SoulsSystem>()->NextStage();
        play(2 * 60 + 5);
        ASSERT_EQ(Vornel::Bootstrap::Instance()->PlayerData()->difficulty, 1);
        play(2 * 60 + 10);
        const engine::Vector3 start = HeroAt();
        play(300);
        EXPECT_GT(engine::Magnitude(HeroAt() - start), 3.0f) << "a finger held over the reload steers nothing";
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
