#pragma once
// The app's half of recordings (engine/input/input_recorder.h): --record's file, and a replay's
// settings, save and frame steps taken from the recording it plays.
#include "app/command_line.h"
#include "app/frame_host.h"
#include "engine/input/input_script.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
class Preferences;
}  // namespace engine

namespace app {

// Takes a recording's seed, screen and fps into `o` and limits the run to its frames. False with a
// reason and the exit status when it cannot be replayed as asked: recorded by another build (1),
// not headless, with the bot, or with a --seed/--screen/--fps of its own (2).
bool UseRecording(const engine::InputScript& script, Options& o, std::string& error, int& exitCode);

// Writes a recording's save into the engine's store, which must hold nothing yet: a replay never
// overwrites a save of the player's. False with a reason.
bool RestoreSave(engine::Engine& engine, const engine::RecordingHeader& recording, std::string& error);

// Starts the input recorder with this run's header: its build, settings and store as it begins.
void StartRecording(engine::Engine& engine, const Options& o);

// The recording so far, closed with the run's exit reason, into `file`. False with a reason.
bool WriteRecording(const std::string& file, const std::string& exitReason, std::string& error);

// Steps each frame by a recording's steps.
class ReplayHost final : public FrameHost {
public:
    explicit ReplayHost(std::vector<engine::FrameSteps> frames) : frames_(std::move(frames)) {}
    double NextFrame(bool& closing) override;
    void FrameDone(bool /*last*/) override {}
    double secondsRun() const override { return seconds_; }

private:
    std::vector<engine::FrameSteps> frames_;
    size_t run_ = 0;
    int64_t used_ = 0;  // frames taken from frames_[run_]
    double seconds_ = 0;
};

}  // namespace app
