#include "app/game_app.h"

#include "app/frame_host.h"
#include "app/window_host.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/log/log.h"
#include "engine/platform/screen.h"
#include "engine/tween/tween_manager.h"
#include "framework/bootstrap.h"
#include "framework/camera_lens.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace app {

namespace {
std::filesystem::path AssetsRoot() {
#ifdef SOULGATE_ASSETS
    if (std::filesystem::exists(SOULGATE_ASSETS)) return SOULGATE_ASSETS;
#endif
    return "assets";
}

int Fail(const std::string& reason, int code = kExitLoadError) {
    std::fprintf(stderr, "soulgate: %s\n", reason.c_str());
    return code;
}

// Runs frames until the options, the game or the platform end the run.
int RunFrames(engine::Engine& engine, const Options& o, FrameHost& host) {
    // Headless runs count frames exactly; a window's --seconds is real time.
    long long frameLimit = -1;
    if (o.frames) frameLimit = *o.frames;
    if (o.seconds && o.headless) frameLimit = static_cast<long long>(*o.seconds * o.fps + 0.5);
    for (long long f = 0; frameLimit < 0 || f < frameLimit; ++f) {
        bool closing = false;
        engine.Frame(host.NextFrame(closing));
        if (!engine.sceneLoadError().empty()) return Fail(engine.sceneLoadError());
        // A scene whose set-up is incomplete stops the game instead of running half-built.
        if (auto* boot = Vornel::Bootstrap::Instance(); boot && !boot->startupError().empty())
            return Fail(boot->startupError());
        bool last = closing || engine.quitRequested() || f + 1 == frameLimit ||
                    (o.seconds && !o.headless && host.secondsRun() >= *o.seconds);
        host.FrameDone(last);
        if (last) break;
    }
    return kExitOk;
}
}  // namespace

int RunGame(const Options& o) {
    engine::log::SetQuiet(o.quiet);
    if (o.headless && !o.screenshotFile.empty())
        return Fail("--screenshot needs the window; drop --headless", kExitBadArguments);
    engine::Screen::SetSize(o.screenWidth, o.screenHeight);

    std::string error;
    std::vector<engine::InputScriptEvent> script;
    if (!o.inputFile.empty() &&
        !engine::LoadInputScript(o.inputFile, o.screenWidth, o.screenHeight, script, error))
        return Fail(error);

    engine::EngineSettings settings;
    settings.assetsRoot = AssetsRoot();
    settings.seed = o.seed;
    settings.headless = o.headless;
    settings.fps = o.fps;
    settings.dataDir = o.dataDir;
    engine::Engine engine(settings);
    // Modules join the frame in the order they are added.
    engine.AddModule(std::make_unique<engine::Input>(engine.time()))->PlayScript(std::move(script));
    engine::TweenManager::Of(engine);
    Vornel::SetScreenSize({static_cast<float>(o.screenWidth), static_cast<float>(o.screenHeight)});

    std::unique_ptr<WindowHost> window;
    if (!o.headless) {
        window = std::make_unique<WindowHost>(engine, o);
        if (!window->Open(error)) return Fail(error);
    }
    if (!engine.LoadBuildList(error)) return Fail(error);
    bool loaded = o.scene.empty() ? engine.LoadSceneNow(0, error) : engine.LoadSceneNow(o.scene, error);
    if (!loaded) return Fail(error);

    HeadlessHost headless(o.fps);
    int code = RunFrames(engine, o, window ? static_cast<FrameHost&>(*window) : headless);
    if (window && !window->Finish(error) && code == kExitOk) code = Fail(error);
    engine.Quit();
    if (code != kExitOk) return code;
    if (!o.until.empty()) return kExitUntilNotMet;
    return kExitOk;
}

}  // namespace app
