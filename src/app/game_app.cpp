#include "app/game_app.h"

#include "app/autoplay/autoplay_bot.h"
#include "app/frame_host.h"
#include "app/frame_times.h"
#include "app/replay.h"
#include "app/run_watch.h"
#include "app/stop_signals.h"
#include "app/window_host.h"
#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/input/input_script.h"
#include "engine/log/log.h"
#include "engine/platform/screen.h"
#include "engine/render/render_module.h"
#include "engine/setup/standard_modules.h"
#include "engine/ui/ui_module.h"
#include "framework/bootstrap.h"

#include <chrono>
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

bool WriteStartTime(const std::string& file) {
    const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out) return false;
    const bool written = std::fprintf(out, "%.6f\n", now) > 0;
    return std::fclose(out) == 0 && written;
}

// Runs frames until the options, the game or the platform end the run; `reason` says which.
int RunFrames(engine::Engine& engine, const Options& o, FrameHost& host, RunWatch& watch, AutoplayBot* bot,
              FrameTimes& times, std::string& reason) {
    // Headless and fixed-step runs count frames exactly; a window's --seconds is real time.
    const bool stepped = o.headless || o.fixedStep;
    long long frameLimit = -1;
    if (o.frames) frameLimit = *o.frames;
    if (o.seconds && stepped) frameLimit = static_cast<long long>(*o.seconds * o.fps + 0.5);
    reason = o.seconds ? "seconds" : "frames";
    for (long long f = 0; frameLimit < 0 || f < frameLimit; ++f) {
        bool closing = false;
        times.Begin();
        engine.Frame(host.NextFrame(closing));
        std::string failure = engine.sceneLoadError();
        // A scene whose set-up is incomplete stops the game instead of running half-built.
        if (auto* boot = Vornel::Bootstrap::Instance(); failure.empty() && boot) failure = boot->startupError();
        if (!failure.empty()) {
            reason = "error";
            return Fail(failure);
        }
        if (f == 0 && !o.startTimeFile.empty() && !WriteStartTime(o.startTimeFile)) {
            reason = "error";
            return Fail("cannot write " + o.startTimeFile);
        }
        bool met = watch.AfterFrame(engine);
        // The bot's touches for the next frame, decided from this one.
        if (bot) bot->AfterFrame(engine);
        bool stopped = StopRequested();
        bool quit = closing || engine.quitRequested() || stopped;
        bool last = met || quit || f + 1 == frameLimit || (o.seconds && !stepped && host.secondsRun() >= *o.seconds);
        if (met) reason = "until";
        else if (stopped) reason = "signal";
        else if (quit) reason = "quit";
        host.FrameDone(last);
        times.End();
        if (last) break;
    }
    return kExitOk;
}
}  // namespace

int RunGame(const Options& given) {
    Options o = given;
    engine::log::SetQuiet(o.quiet);
    CatchStopSignals();
    if (o.headless && !o.screenshotFile.empty())
        return Fail("--screenshot needs the window; drop --headless", kExitBadArguments);

    std::string error;
    engine::InputScript script;
    if (!o.inputFile.empty() &&
        !engine::LoadInputScript(o.inputFile, o.screenWidth, o.screenHeight, script, error))
        return Fail(error);
    if (int code = kExitOk; script.recording && !UseRecording(script, o, error, code)) return Fail(error, code);

    engine::EngineSettings settings;
    settings.assetsRoot = AssetsRoot();
    settings.seed = o.seed;
    settings.headless = o.headless;
    settings.presented = !o.headless;
    settings.fps = o.fps;
    settings.dataDir = o.dataDir;
    settings.screenWidth = o.screenWidth;
    settings.screenHeight = o.screenHeight;
    engine::Engine engine(settings);
    engine::ModuleSetup setup;
    setup.inputScript = std::move(script.events);
    setup.offline = o.headless;
    engine::StandardModules modules;
    if (!engine::InstallStandardModules(engine, std::move(setup), modules, error)) return Fail(error);
    engine::ui::UiModule& ui = *modules.ui;

    std::unique_ptr<WindowHost> window;
    if (!o.headless) {
        window = std::make_unique<WindowHost>(engine, o);
        if (!window->Open(error)) return Fail(error);
        engine.GetModule<engine::render::RenderModule>()->SetUiSource([&ui] { return &ui.DrawList(); });
    }
    if (script.recording && !RestoreSave(engine, *script.recording, error)) return Fail(error);
    // Always recording from the first frame: the cheat panel's replay and --record take its text.
    StartRecording(engine, o);
    if (!engine.LoadBuildList(error)) return Fail(error);
    bool loaded = o.scene.empty() ? engine.LoadSceneNow(0, error) : engine.LoadSceneNow(o.scene, error);
    if (!loaded) return Fail(error);
    // Without an audio device or a haptic one the game runs silent and still: one log line each.
    engine::InstallDeviceServices(engine, modules);

    HeadlessHost headless(o.fps);
    ReplayHost replay(script.frames);
    FrameHost& host = window                ? static_cast<FrameHost&>(*window)
                      : script.recording ? static_cast<FrameHost&>(replay)
                                         : static_cast<FrameHost&>(headless);
    RunWatch watch(o, engine);
    std::unique_ptr<AutoplayBot> bot;
    if (o.autoplay) bot = std::make_unique<AutoplayBot>(o.quiet ? nullptr : stdout);
    std::string reason;
    FrameTimes times(!o.frameTimesFile.empty());
    int code = RunFrames(engine, o, host, watch, bot.get(), times, reason);
    // A replay that played every recorded frame ended as its recording did.
    if (script.recording && reason == "frames" && !script.endReason.empty() &&
        static_cast<int64_t>(engine.time().frameCount) == script.frameCount())
        reason = script.endReason;
    if (!o.recordFile.empty() && !WriteRecording(o.recordFile, reason, error) && code == kExitOk) code = Fail(error);
    if (!o.frameTimesFile.empty() && !times.Write(o.frameTimesFile, error) && code == kExitOk) code = Fail(error);
    if (bot) bot->Finish(engine);
    if (window && !window->Finish(error) && code == kExitOk) code = Fail(error);
    // The dump describes the run as it ended, before quitting tears anything down.
    if (!watch.WriteDump(engine, reason, error) && code == kExitOk) code = Fail(error);
    engine.Quit();
    // The save is on disk: the audio device is left to the process's end rather than waited for.
    if (auto* audio = engine.GetModule<engine::AudioService>()) audio->StopForExit();
    if (code != kExitOk) return code;
    if (!o.until.empty() && !watch.untilMet()) return kExitUntilNotMet;
    return kExitOk;
}

}  // namespace app
