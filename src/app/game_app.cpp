#include "app/game_app.h"

#include "app/autoplay_host.h"
#include "app/frame_host.h"
#include "app/frame_times.h"
#include "app/replay.h"
#include "app/run_watch.h"
#include "app/state_trace.h"
#include "app/stop_signals.h"
#include "app/window_host.h"
#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/input/input_script.h"
#include "engine/log/log.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/screen.h"
#include "engine/render/render_module.h"
#include "engine/setup/standard_modules.h"
#include "engine/ui/ui_module.h"
#include "framework/bootstrap.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace app {

namespace {
// The path built in at compile time counts only if it exists on this machine; otherwise "assets"
// is looked up from the working directory.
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
    // The system clock is used because its epoch is shared between processes, so another program
    // can subtract its own start time.
    const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out) return false;
    const bool written = std::fprintf(out, "%.6f\n", now) > 0;
    // fclose stands first so that the file is closed even when the print failed.
    return std::fclose(out) == 0 && written;
}

// One run of the game: everything it owns, its start-up, one frame at a time, and its end. The
// frames are driven by the platform's main loop (engine/platform/main_loop.h), which in the browser
// returns between them, so the run lives on the heap rather than on RunGame's stack.
class GameRun {
public:
    explicit GameRun(const Options& o)
        : o_(o), headless_(o_.fps), times_(!o_.frameTimesFile.empty()), trace_(o_.traceFile, o_.traceObjectsFrame) {}
    ~GameRun() {
        if (current_ == this) current_ = nullptr;
    }

    // Everything before the first frame; kExitOk or the code to exit with.
    int Start() {
        std::string error;
        engine::InputScript script;
        if (!o_.inputFile.empty() &&
            !engine::LoadInputScript(o_.inputFile, o_.screenWidth, o_.screenHeight, script, error))
            return Fail(error);
        if (int code = kExitOk; script.recording && !UseRecording(script, o_, error, code)) return Fail(error, code);

        engine::EngineSettings settings;
        settings.assetsRoot = AssetsRoot();
        settings.seed = o_.seed;
        settings.headless = o_.headless;
        settings.presented = !o_.headless;
        settings.fps = o_.fps;
        settings.dataDir = o_.dataDir;
        settings.screenWidth = o_.screenWidth;
        settings.screenHeight = o_.screenHeight;
        engine_ = std::make_unique<engine::Engine>(settings);
        engine::Engine& engine = *engine_;
        engine::ModuleSetup setup;
        setup.inputScript = std::move(script.events);
        setup.offline = o_.headless;
        if (!engine::InstallStandardModules(engine, std::move(setup), modules_, error)) return Fail(error);
        engine::ui::UiModule& ui = *modules_.ui;

        if (!o_.headless) {
            window_ = std::make_unique<WindowHost>(engine, o_);
            if (!window_->Open(error)) return Fail(error);
            engine.GetModule<engine::render::RenderModule>()->SetUiSource([&ui] { return &ui.DrawList(); });
        }
        if (script.recording && !RestoreSave(engine, *script.recording, error)) return Fail(error);
        // Always recording from the first frame: the cheat panel's replay and --record take its text.
        StartRecording(engine, o_);
        if (!engine.LoadBuildList(error)) return Fail(error);
        bool loaded = o_.scene.empty() ? engine.LoadSceneNow(0, error) : engine.LoadSceneNow(o_.scene, error);
        if (!loaded) return Fail(error);
        // Without an audio device or a haptic one the game runs silent and still: one log line each.
        engine::InstallDeviceServices(engine, modules_);
        watch_ = std::make_unique<RunWatch>(o_, engine);
        if (script.recording) {
            replayFrames_ = script.frameCount();  // before the frames move into the host
            replay_ = std::make_unique<ReplayHost>(std::move(script.frames));
            replayEnd_ = script.endReason;
        }

        if (o_.autoplay) bot_ = std::make_unique<AutoplayHost>(o_.quiet ? nullptr : stdout);
        // Headless and fixed-step runs count frames exactly; a window's --seconds is real time.
        stepped_ = o_.headless || o_.fixedStep;
        if (o_.frames) frameLimit_ = *o_.frames;
        if (o_.seconds && stepped_) frameLimit_ = static_cast<long long>(*o_.seconds * o_.fps + 0.5);
        reason_ = o_.seconds ? "seconds" : "frames";
        current_ = this;
        return kExitOk;
    }

    // One frame; false when the run ends with it (the options, the game or the platform said so).
    bool Frame() {
        engine::Engine& engine = *engine_;
        FrameHost& host = window_   ? static_cast<FrameHost&>(*window_)
                          : replay_ ? static_cast<FrameHost&>(*replay_)
                                    : static_cast<FrameHost&>(headless_);
        bool closing = false;
        times_.Begin();
        engine.Frame(host.NextFrame(closing));
        std::string failure = engine.sceneLoadError();
        // A scene whose set-up is incomplete stops the game instead of running half-built.
        if (auto* boot = Vornel::Bootstrap::Instance(); failure.empty() && boot) failure = boot->startupError();
        if (!failure.empty()) {
            reason_ = "error";
            code_ = Fail(failure);
            return false;
        }
        if (frame_ == 0 && !o_.startTimeFile.empty() && !WriteStartTime(o_.startTimeFile)) {
            reason_ = "error";
            code_ = Fail("cannot write " + o_.startTimeFile);
            return false;
        }
        bool met = watch_->AfterFrame(engine);
        trace_.AfterFrame(engine);
        // The bot's touches for the next frame, decided from this one.
        if (bot_) bot_->AfterFrame(engine);
        bool stopped = StopRequested();
        bool quit = closing || engine.quitRequested() || stopped;
        bool last = met || quit || frame_ + 1 == frameLimit_ ||
                    (o_.seconds && !stepped_ && host.secondsRun() >= *o_.seconds);
        if (met) reason_ = "until";
        else if (stopped) reason_ = "signal";
        else if (quit) reason_ = "quit";
        host.FrameDone(last);
        times_.End();
        ++frame_;
        return !last;
    }

    // After the last frame: the reports the options asked for; the process exit status.
    int Finish() {
        engine::Engine& engine = *engine_;
        std::string error;
        int code = code_;
        // A replay that played every recorded frame ended as its recording did.
        if (replay_ && reason_ == "frames" && !replayEnd_.empty() &&
            static_cast<int64_t>(engine.time().frameCount) == replayFrames_)
            reason_ = replayEnd_;
        if (!o_.recordFile.empty() && !WriteRecording(o_.recordFile, reason_, error) && code == kExitOk)
            code = Fail(error);
        if (!o_.frameTimesFile.empty() && !times_.Write(o_.frameTimesFile, error) && code == kExitOk) code = Fail(error);
        if (!trace_.Write(error) && code == kExitOk) code = Fail(error);
        if (bot_) bot_->Finish(engine);
        if (window_ && !window_->Finish(error) && code == kExitOk) code = Fail(error);
        // The dump describes the run as it ended, before quitting tears anything down.
        finalDump_ = DumpText();
        if (!watch_->WriteDump(engine, reason_, error) && code == kExitOk) code = Fail(error);
        engine.Quit();
        // The save is on disk: the audio device is left to the process's end rather than waited for.
        if (auto* audio = engine.GetModule<engine::AudioService>()) audio->StopForExit();
        current_ = nullptr;
        last_ = finalDump_;
        if (code != kExitOk) return code;
        if (!o_.until.empty() && !watch_->untilMet()) return kExitUntilNotMet;
        return kExitOk;
    }

    std::string DumpText() const {
        return watch_->Dump(*engine_, reason_).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    static GameRun* current_;
    static std::string last_;

private:
    Options o_;  // a replay takes its recording's options
    std::unique_ptr<engine::Engine> engine_;
    engine::StandardModules modules_;
    std::unique_ptr<WindowHost> window_;
    HeadlessHost headless_;
    std::unique_ptr<ReplayHost> replay_;
    int64_t replayFrames_ = 0;
    std::string replayEnd_;
    std::unique_ptr<RunWatch> watch_;  // made once the first scene is loaded: it listens to its run
    std::unique_ptr<AutoplayHost> bot_;
    FrameTimes times_;
    StateTrace trace_;
    bool stepped_ = false;
    long long frameLimit_ = -1;
    long long frame_ = 0;
    int code_ = kExitOk;
    std::string reason_;
    std::string finalDump_;
};

GameRun* GameRun::current_ = nullptr;
std::string GameRun::last_;
}  // namespace

int RunGame(const Options& o) {
    engine::log::SetQuiet(o.quiet);
    CatchStopSignals();
    if (o.headless && !o.screenshotFile.empty())
        return Fail("--screenshot needs the window; drop --headless", kExitBadArguments);
    auto run = std::make_shared<GameRun>(o);
    if (int code = run->Start(); code != kExitOk) return code;
    engine::MainLoop loop;
    loop.headless = o.headless;
    loop.frame = [run] { return run->Frame(); };
    loop.finish = [run] { return run->Finish(); };
    return engine::RunMainLoop(std::move(loop));
}

std::string CurrentDump() {
    if (GameRun::current_) return GameRun::current_->DumpText();
    return GameRun::last_;
}

}  // namespace app
