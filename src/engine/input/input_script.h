#pragma once
// --input scripts: one pointer or key event per line, at seconds since start-up.
//
//   1.50 down 540 1500     press the pointer at (540, 1500)
//   1.60 move 540 1300     move it (held or not)
//   4.00 up                release it where it is ("4.00 up 540 1300": release it there)
//   4.00 cancel            release it as a cancel (focus lost): drags end, nothing is clicked
//   5.00 tap 900 200       press, and release on the next frame
//   6.00 key O             press and release a key (names as key_code.h spells them)
//   6.00 keydown O         press a key and hold it ... "7.00 keyup O" lets it go
//
// Coordinates are logical screen pixels, origin bottom-left (y grows upwards). Blank lines and
// text after '#' are ignored. Times never go backwards. A line that cannot be played as written
// (bad number, unknown event or key, a point off the screen, "down" while held, "up" or "tap"
// while not...) is an error.
//
// A recording (what --record writes; input_recorder.h) is a script with a header and the frames:
//
//   soulgate-replay 1                    first line: this file is a recording
//   version 5f4ef4c                      the build that recorded it; another build refuses it
//   seed 1
//   screen 1080x1920                     the logical screen its points are in
//   fps 60
//   save int KEY 1                       the preference store as the recording began, one value a
//   save real KEY 0.5                    line (keys %-escaped, texts in Base64); a replay starts
//   save text KEY BASE64                 from it
//   frame 0.016666666666666666 120       120 frames, each stepped by these real seconds
//   2.017 down 540 1500                  an event of the last frame counted, as it was applied
//   end quit                             how the recorded run ended
//
// A recording's events belong to frames, not times: each one is applied in the frame it was
// recorded in (its time is the unscaled clock then, for reading).
#include "engine/input/key_code.h"
#include "engine/math/math.h"
#include "engine/storage/store_writer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct InputScriptEvent {
    enum class Kind { Down, Move, Up, Cancel, Tap, Key, KeyDown, KeyUp };
    double time = 0;
    Kind kind = Kind::Move;
    Vector2 position{0, 0};
    bool hasPosition = false;  // an "up" with a point
    KeyCode key = KeyCode::None;
    int64_t frame = 0;  // a recording's frame (1 = the first); 0: played at `time`
    int line = 0;
};

// What a recording says about the run it came from.
struct RecordingHeader {
    std::string version;
    uint64_t seed = 1;
    int screenWidth = 1080;
    int screenHeight = 1920;
    int fps = 60;
    std::vector<std::pair<std::string, StoredValue>> save;
};

struct FrameSteps {
    double step = 0;  // real seconds of each frame
    int64_t count = 0;
};

struct InputScript {
    std::vector<InputScriptEvent> events;
    std::optional<RecordingHeader> recording;  // set for a recording
    std::vector<FrameSteps> frames;             // a recording's frames, in order
    std::string endReason;                      // a recording's "end" line, if it has one
    int64_t frameCount() const;
};

// False with "<fileName>:<line>: <reason>". A plain script's points are checked against the given
// screen, a recording's against its own.
bool ParseInputScript(std::string_view text, const std::string& fileName, int screenWidth, int screenHeight,
                      InputScript& out, std::string& error);
bool ParseInputScript(std::string_view text, const std::string& fileName, int screenWidth, int screenHeight,
                      std::vector<InputScriptEvent>& out, std::string& error);
// Reads and parses a file; a missing file is an error naming it.
bool LoadInputScript(const std::string& path, int screenWidth, int screenHeight, InputScript& out,
                     std::string& error);
bool LoadInputScript(const std::string& path, int screenWidth, int screenHeight,
                     std::vector<InputScriptEvent>& out, std::string& error);

// One line of the format, without its newline: the parser reads back exactly this event.
std::string FormatScriptEvent(const InputScriptEvent& e);
// A recording's text up to (not including) its frames.
std::string FormatRecordingHeader(const RecordingHeader& header);

}  // namespace engine
