// What the page asks of the running game (web/loader.js: window.soulgate.dump() and .record()).
#include "app/game_app.h"
#include "engine/input/input.h"

#include <emscripten.h>

#include <string>

extern "C" EMSCRIPTEN_KEEPALIVE const char* soulgate_dump() {
    static std::string text;
    text = app::CurrentDump();
    return text.c_str();
}

// The input recording of the run so far, as --record writes it (closed as if the player quit
// now), for the page to save or send; --input plays it back natively.
extern "C" EMSCRIPTEN_KEEPALIVE const char* soulgate_record() {
    static std::string text;
    text = engine::GetInput().recorder().Text("quit");
    return text.c_str();
}
