/*
 * Start launches a coroutine that waits out the registered `Timer` and then destroys the object
 * carrying this component.
 */
#include "feedback/auto_destroy.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"

namespace Vornel {

void AutoDestroy::Start() { StartRoutine(DestroyLater()); }

engine::Routine AutoDestroy::DestroyLater() {
    co_await engine::Wait(Timer);
    engine::Destroy(&gameObject());
}

SG_TYPE(AutoDestroy, engine::Component) { SG_FIELD(Timer); }

}  // namespace Vornel
