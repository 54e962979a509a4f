#pragma once
// Writes down a run's input so it can be played again: every frame's real step and every pointer
// and key event as the input step applied it, in the recording format (input_script.h).
//
// Frame for frame: a replay steps each frame by the recorded seconds (exact doubles, so game and
// unscaled clocks add up to the same bits) and applies each event in the frame it was applied in,
// after the same queue, so what the game reads from Input is the same in every frame. Events are
// taken after the input step resolved them (a press while held is a move; a release while not held
// is nothing), so a recording is always a well-formed script. Paused frames are not recorded:
// nothing but the renderer runs in them.
//
// The app starts one recorder before the first frame; the text can be taken at any point (the
// --record file at exit, the cheat panel's replay, a platform's own download).
#include "engine/input/input_script.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputRecorder {
public:
    // Starts recording; the next frame is the recording's first. Drops what was recorded before.
    void Start(RecordingHeader header);
    bool recording() const { return recording_; }
    const RecordingHeader& header() const { return header_; }
    int64_t frames() const { return static_cast<int64_t>(steps_.size()); }

    // From the input step: a frame began with this step.
    void BeginFrame(double step);
    // From the input step: an event of the current frame, as applied.
    void Add(InputScriptEvent e);

    // The recording so far; with an `endReason`, closed with an "end" line.
    std::string Text(std::string_view endReason = {}) const;

private:
    bool recording_ = false;
    RecordingHeader header_;
    // Kept small: a recorder runs through every session, hours of a bot's drags included.
    struct Event {
        int64_t frame;  // 1 = the recording's first
        Vector2 position;
        InputScriptEvent::Kind kind;
        KeyCode key;
        bool hasPosition;
    };
    std::vector<double> steps_;
    std::vector<Event> events_;  // in order
};

}  // namespace engine
