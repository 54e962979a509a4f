/*
 * Forwards the run record's questions and requests to their owners. Screen queries go to the
 * engine's modal screens on each call, so the record holds no copy that could go stale. Haptics
 * and floating texts go to installed handlers, or to the debug log while there is none.
 */
#include "framework/game_data.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/log/log.h"
#include "framework/injection.h"
#include "framework/modal_screens.h"

#include <utility>

namespace Vornel {

SG_INJECTABLE(GameData);

namespace {
const ModalScreens& Modals() { return ModalScreens::Of(engine::Engine::Get()); }
}  // namespace

bool GameData::ControlBlock() const { return Modals().HoldsJoystick(); }
bool GameData::abilitiesOpened() const { return Modals().IsOpen(ModalKind::abilities); }
bool GameData::parametersOpened() const { return Modals().IsOpen(ModalKind::parameters); }
bool GameData::shopOpened() const { return Modals().IsOpen(ModalKind::shop); }
bool GameData::screenHoldsPlay() const { return Modals().HoldsPlay(); }

namespace {
GameData::VibroHandler& InstalledVibro() {
    // Static, so one handler serves all GameData records and outlives each of them; a new run's
    // record finds it already in place. It starts empty, which the callers test for.
    static GameData::VibroHandler handler;
    return handler;
}
}  // namespace

void GameData::Vibro(const std::string& Name, HapticPattern type, float cd) {
    if (InstalledVibro()) return InstalledVibro()(Name, type, cd);
    engine::log::Debug("vibro " + Name);
}

void GameData::SetVibroHandler(VibroHandler handler) { InstalledVibro() = std::move(handler); }

namespace {
GameData::FloatingTextHandler& InstalledFloatingText() {
    static GameData::FloatingTextHandler handler;
    return handler;
}
}  // namespace

void GameData::FloatingText(const std::string& damage, const engine::Color& color, engine::Transform* target,
                            bool crit) {
    // The handler is shared between records, so it is passed the one that made the request.
    if (InstalledFloatingText()) return InstalledFloatingText()(*this, damage, color, target, crit);
    engine::log::Debug("floating text " + damage);
}

void GameData::SetFloatingTextHandler(FloatingTextHandler handler) { InstalledFloatingText() = std::move(handler); }

}  // namespace Vornel
