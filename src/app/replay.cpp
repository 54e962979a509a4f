/*
 * Records a run and sets up its replay from the same starting point. Recording puts the build,
 * settings and stored values into a header when the recorder starts, and its text is written out
 * later with the exit reason. For a replay, the header is checked against the options and then
 * replaces them, the recorded save fills an empty store, and the host hands out the recorded frame
 * steps.
 */
#include "app/replay.h"

#include "app/build_version.h"
#include "app/game_app.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/storage/preferences.h"

#include <algorithm>
#include <fstream>

namespace app {

bool UseRecording(const engine::InputScript& script, Options& o, std::string& error, int& exitCode) {
    const engine::RecordingHeader& r = *script.recording;
    exitCode = kExitLoadError;
    if (r.version != BuildVersion()) {
        error = o.inputFile + " was recorded by build " + r.version + " and this is build " + BuildVersion() +
                "; its frames would not replay the same: replay it with the build that recorded it";
        return false;
    }
    // The status is set ahead of the checks it covers, so it means something only when the result
    // is false; after success it still holds this value.
    exitCode = kExitBadArguments;
    if (!o.headless) return error = "a recording replays headless: add --headless", false;
    if (o.autoplay) return error = "a recording replays its own touches: drop --autoplay", false;
    // An option that repeats the recording's own value is accepted; only a differing one is
    // refused.
    auto conflict = [&](bool given, bool same, const char* option) {
        if (given && !same) error = std::string(option) + " differs from the recording's; drop it";
        return given && !same;
    };
    if (conflict(o.seedGiven, o.seed == r.seed, "--seed") || conflict(o.fpsGiven, o.fps == r.fps, "--fps") ||
        conflict(o.screenGiven, o.screenWidth == r.screenWidth && o.screenHeight == r.screenHeight, "--screen"))
        return false;
    o.seed = r.seed;
    o.fps = r.fps;
    o.screenWidth = r.screenWidth;
    o.screenHeight = r.screenHeight;
    // The recorded frames are the run; --frames or --seconds may stop it sooner.
    long long frames = script.frameCount();
    if (o.frames) frames = std::min(frames, *o.frames);
    // Rounds to the nearest frame at the recording's fps, already copied into the options: 0.33 s
    // at 60 fps gives 19.8 + 0.5, cut to 20.
    if (o.seconds) frames = std::min(frames, static_cast<long long>(*o.seconds * o.fps + 0.5));
    o.frames = frames;
    o.seconds.reset();
    return true;
}

bool RestoreSave(engine::Engine& engine, const engine::RecordingHeader& recording, std::string& error) {
    engine::Preferences& prefs = engine.preferences();
    const std::string dir = prefs.file().parent_path().string();
    if (!prefs.IsOpen() || prefs.IsReadOnly())
        return error = "a replay writes its recorded save into " + dir + ", which cannot be written", false;
    if (!prefs.Values().empty())
        return error = "a replay starts from its recorded save, and " + dir +
                       " holds a save already: give --data-dir an empty directory",
               false;
    for (const auto& [key, value] : recording.save)
        if (!prefs.SetValue(key, value)) return error = "cannot write the recorded save into " + dir, false;
    prefs.Flush();
    return true;
}

void StartRecording(engine::Engine& engine, const Options& o) {
    engine::RecordingHeader header;
    header.version = BuildVersion();
    header.seed = o.seed;
    header.screenWidth = o.screenWidth;
    header.screenHeight = o.screenHeight;
    header.fps = o.fps;
    header.save = engine.preferences().Values();
    engine::GetInput().recorder().Start(std::move(header));
}

bool WriteRecording(const std::string& file, const std::string& exitReason, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << engine::GetInput().recorder().Text(exitReason);
    // Closing flushes the buffer, so the test below also catches a write that fails only then.
    out.close();
    if (!out) return error = "cannot write the recording to " + file, false;
    return true;
}

double ReplayHost::NextFrame(bool& /*closing*/) {
    // Passes used-up and empty runs alike. With counts 2, 0, 1 the third call leaves run 0, skips
    // run 1 because 0 == 0, and takes its step from run 2.
    while (run_ < frames_.size() && used_ == frames_[run_].count) {
        ++run_;
        used_ = 0;
    }
    if (run_ == frames_.size()) return 0;
    ++used_;
    seconds_ += frames_[run_].step;
    return frames_[run_].step;
}

}  // namespace app
