#pragma once
// --input scripts: one pointer or key event per line, at seconds since start-up.
//
//   1.50 down 540 1500     press the pointer at (540, 1500)
//   1.60 move 540 1300     move it (held or not)
//   4.00 up                release it where it is
//   5.00 tap 900 200       press, and release on the next frame
//   6.00 key O             press and release a key (names as key_code.h spells them)
//
// Coordinates are logical screen pixels, origin bottom-left. Blank lines and text after '#' are
// ignored. Times never go backwards. A line that cannot be played as written (bad number, unknown
// event or key, a point off the screen, "down" while held, "up" or "tap" while not...) is an error.
#include "engine/input/key_code.h"
#include "engine/math/math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct InputScriptEvent {
    enum class Kind { Down, Move, Up, Tap, Key };
    double time = 0;
    Kind kind = Kind::Move;
    Vector2 position{0, 0};
    KeyCode key = KeyCode::None;
    int line = 0;
};

// False with "<fileName>:<line>: <reason>".
bool ParseInputScript(std::string_view text, const std::string& fileName, int screenWidth, int screenHeight,
                      std::vector<InputScriptEvent>& out, std::string& error);
// Reads and parses a file; a missing file is an error naming it.
bool LoadInputScript(const std::string& path, int screenWidth, int screenHeight,
                     std::vector<InputScriptEvent>& out, std::string& error);

}  // namespace engine
