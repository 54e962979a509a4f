// What the page asks of the running game (web/loader.js: window.soulgate.dump()).
#include "app/game_app.h"

#include <emscripten.h>

#include <string>

extern "C" EMSCRIPTEN_KEEPALIVE const char* soulgate_dump() {
    static std::string text;
    text = app::CurrentDump();
    return text.c_str();
}
