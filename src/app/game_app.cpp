#include "app/game_app.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/tween/tween_manager.h"
#include "framework/bootstrap.h"
#include "framework/camera_lens.h"

#include <cstdio>
#include <filesystem>

namespace app {

namespace {
std::filesystem::path AssetsRoot() {
#ifdef SOULGATE_ASSETS
    if (std::filesystem::exists(SOULGATE_ASSETS)) return SOULGATE_ASSETS;
#endif
    return "assets";
}

int Fail(const std::string& reason) {
    std::fprintf(stderr, "soulgate: %s\n", reason.c_str());
    return kExitLoadError;
}
}  // namespace

int RunGame(const Options& o) {
    engine::log::SetQuiet(o.quiet);
    if (!o.headless) {
        engine::log::Info("no window yet: running headless");
    }
    engine::EngineSettings settings;
    settings.assetsRoot = AssetsRoot();
    settings.seed = o.seed;
    settings.headless = true;
    settings.fps = o.fps;
    settings.dataDir = o.dataDir;
    engine::Engine engine(settings);
    // Modules join the frame in the order they are added.
    engine::TweenManager::Of(engine);
    Vornel::SetScreenSize({static_cast<float>(o.screenWidth), static_cast<float>(o.screenHeight)});

    std::string error;
    if (!engine.LoadBuildList(error)) return Fail(error);
    bool loaded = o.scene.empty() ? engine.LoadSceneNow(0, error) : engine.LoadSceneNow(o.scene, error);
    if (!loaded) return Fail(error);

    const double dt = 1.0 / o.fps;
    long long frameLimit = -1;
    if (o.frames) frameLimit = *o.frames;
    if (o.seconds) frameLimit = static_cast<long long>(*o.seconds * o.fps + 0.5);
    for (long long f = 0; frameLimit < 0 || f < frameLimit; ++f) {
        engine.Frame(dt);
        if (!engine.sceneLoadError().empty()) return Fail(engine.sceneLoadError());
        // A scene whose set-up is incomplete stops the game instead of running half-built.
        if (auto* boot = Vornel::Bootstrap::Instance(); boot && !boot->startupError().empty())
            return Fail(boot->startupError());
        if (engine.quitRequested()) break;
    }
    engine.Quit();
    if (!o.until.empty()) return kExitUntilNotMet;
    return kExitOk;
}

}  // namespace app
