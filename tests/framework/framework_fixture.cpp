/*
 * Implements the recorder's logging and registers the fixture's types with the engine, each with
 * its base class and its own fields. Classes with an empty body add no fields of their own.
 */
#include "framework_fixture.h"

#include "engine/core/register.h"
#include "framework/player_data.h"

namespace fw_test {

// Takes the injection snapshot on the first hook only, so records that arrive later cannot turn
// the flag true. All eight references must be set.
void RecSystem::Rec(const char* hook) {
    if (!hooked) {
        hooked = true;
        injectedBeforeFirstHook =
            player && config && game && ab && abilities && parametres && exp && difficulty;
    }
    Calls().Add(gameObject().name + "." + hook);
}

// As a static member this can name the private field, and the registration body below calls it.
void SecretBase::Describe(engine::TypeBuilder<SecretBase>& t) {
    SG_FIELD(baseSecret, engine::kFieldPrivate | engine::kFieldTransient);
}

void SecretDerived::Describe(engine::TypeBuilder<SecretDerived>& t) {
    SG_FIELD(ownSecret, engine::kFieldPrivate | engine::kFieldTransient);
}

SG_SYSTEM(RecSystem, Vornel::GameSystem) {}
// The recorders need separate classes because two systems of one class in a scene stop the
// start-up.
SG_SYSTEM(RecA, RecSystem) {}
SG_SYSTEM(RecB, RecSystem) {}
SG_SYSTEM(RecC, RecSystem) {}
SG_SYSTEM(RecD, RecSystem) {}
SG_SYSTEM(InitOnlySystem, Vornel::GameSystem) {}
SG_SYSTEM(InjectProbe, Vornel::GameSystem) {}
SG_SYSTEM(SecretBase, Vornel::GameSystem) {
    SecretBase::Describe(t);
}
SG_SYSTEM(SecretDerived, SecretBase) {
    SecretDerived::Describe(t);
}
SG_TYPE(TestScreen, Vornel::UIScreen) {}
SG_SCREEN_SYSTEM_BASE(TestScreen)
SG_SYSTEM(ScreenSystem, Vornel::GameSystemWithScreen<TestScreen>) {}
SG_SYSTEM(PanelProbe, Vornel::GameSystem) {
    SG_FIELD(panel);
}
SG_TYPE(RecInstaller, Vornel::Installer) {
    SG_FIELD(label);
    SG_FIELD(order);
}
SG_TYPE(Persist, engine::Component) {
    SG_FIELD(value);
}

}  // namespace fw_test
