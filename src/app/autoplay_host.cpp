/*
 * Refills one view from the engine before the bot reads it, after each frame and at the end.
 */
#include "app/autoplay_host.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace app {

void AutoplayHost::AfterFrame(engine::Engine& engine) {
    filler_.Fill(engine, view_);
    bot_.AfterFrame(view_, engine.GetModule<engine::Input>());
}

void AutoplayHost::Finish(engine::Engine& engine) {
    filler_.Fill(engine, view_);
    bot_.Finish(view_);
}

}  // namespace app
