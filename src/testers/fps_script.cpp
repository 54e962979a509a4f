/*
 * Writes the clock or a smoothed frame rate to whichever of the two text widgets is set.
 */
#include "testers/fps_script.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "util/my.h"

#include <string>

namespace Vornel {

void FPSScript::Start() {
    if (!txt) txt = GetComponent<engine::ui::Text>();
}

void FPSScript::Update() {
    std::string shown;
    const engine::Time& time = engine::GetTime();
    if (TimeShow) {
        shown = My::TimeMinSec(static_cast<float>(time.time), true, false);
    } else {
        const float dt = time.unscaledDeltaTime;
        // Works in tenths: a dt of 0.016 gives 62 whole frames and a target of 620. FPS moves by 1
        // per update, so the shown number takes about ten updates to change by one. A zero dt
        // holds the value.
        const int target = dt > 0 ? 10 * static_cast<int>(1.0f / dt) : FPS;
        if (FPS < target) FPS += 1;
        if (FPS > target) FPS -= 1;
        shown = std::to_string(FPS / 10);
    }
    if (txt) txt->text = shown;
    if (TMtext) TMtext->text = shown;
}

SG_TYPE(FPSScript, engine::Component) {
    SG_FIELD(txt);
    SG_FIELD(TMtext);
    SG_FIELD(TimeShow);
}

}  // namespace Vornel
