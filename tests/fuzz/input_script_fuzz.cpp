// The --input script parser over any text, recordings included: it accepts or gives a reason, and
// what it accepts keeps to its own rules (times never go back, points on the screen, a recording's
// events in its frames).
#include "engine/input/input_script.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::InputScript script;
    std::string error;
    if (!engine::ParseInputScript(text, "fuzz.txt", 1080, 1920, script, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    const float width = script.recording ? static_cast<float>(script.recording->screenWidth) : 1080;
    const float height = script.recording ? static_cast<float>(script.recording->screenHeight) : 1920;
    const int64_t frames = script.frameCount();
    double last = 0;
    for (const auto& e : script.events) {
        if (!(e.time >= last) || e.position.x < 0 || e.position.x > width || e.position.y < 0 || e.position.y > height)
            std::abort();
        if (script.recording ? e.frame < 1 || e.frame > frames : e.frame != 0) std::abort();
        last = e.time;
    }
    return 0;
}
