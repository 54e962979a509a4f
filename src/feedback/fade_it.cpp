/*
 * Runs a single coroutine from Start: a delay, then one fade step per frame, then the object's
 * destruction.
 */
#include "feedback/fade_it.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/ui/graphic_fade.h"

namespace Vornel {

void FadeIt::Start() { StartRoutine(FadeAndRemove()); }

engine::Routine FadeIt::FadeAndRemove() {
    co_await engine::Wait(TimeToStart);
    engine::ui::GraphicFade fade;
    fade.Capture(gameObject());
    const double start = engine::GetTime().time;
    for (;;) {
        // A `FadeTime` of 0 or less finishes at once without dividing; with 2, half a second in
        // gives 0.25.
        double k = FadeTime > 0 ? (engine::GetTime().time - start) / FadeTime : 1.0;
        fade.Apply(static_cast<float>(k));
        if (k >= 1.0) break;
        co_await engine::NextFrame();
    }
    engine::Destroy(&gameObject());
}

SG_TYPE(FadeIt, engine::Component) {
    SG_FIELD(TimeToStart);
    SG_FIELD(FadeTime);
    SG_FIELD(destroy);
}

}  // namespace Vornel
