#pragma once
// The shipped game set up as the headless app sets it up (offline, so its network-time object never
// reaches the network from a test) on a data dir of its own, with the bot playing after each frame.
#include "app/autoplay_host.h"
#include "engine/core/engine.h"
#include "engine/setup/standard_modules.h"
#include "engine/storage/storage_support.h"

#include <cstdint>
#include <string>

namespace testing_support {

class BotGame {
public:
    explicit BotGame(uint64_t seed) : engine(Settings(dir.path(), seed)) {}

    // The modules and the first scene of the build list; false with a reason.
    bool Start(std::string& error) {
        engine::ModuleSetup setup;
        setup.offline = true;
        return engine::InstallStandardModules(engine, setup, modules, error) && engine.LoadBuildList(error) &&
               engine.LoadSceneNow(0, error);
    }
    void Play(int frames) {
        for (int f = 0; f < frames; ++f) {
            engine.Frame(1.0 / 60);
            bot.AfterFrame(engine);
        }
    }

    TempDataDir dir;
    engine::Engine engine;
    engine::StandardModules modules;
    app::AutoplayHost bot{nullptr};

private:
    static engine::EngineSettings Settings(const std::filesystem::path& dataDir, uint64_t seed) {
        engine::EngineSettings s;
        s.assetsRoot = SOULGATE_ASSETS;
        s.dataDir = dataDir;
        s.seed = seed;
        return s;
    }
};

}  // namespace testing_support
