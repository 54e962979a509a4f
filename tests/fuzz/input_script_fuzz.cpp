// The --input script parser over any text: it accepts or gives a reason, and what it accepts
// keeps to its own rules (times never go back, points on the screen).
#include "engine/input/input_script.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::InputScriptEvent> events;
    std::string error;
    if (!engine::ParseInputScript(text, "fuzz.txt", 1080, 1920, events, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    double last = 0;
    for (const auto& e : events) {
        if (!(e.time >= last) || e.position.x < 0 || e.position.x > 1080 || e.position.y < 0 || e.position.y > 1920)
            std::abort();
        last = e.time;
    }
    return 0;
}
