/*
 * Passes haptic and floating-text requests to installed handlers, or logs them when there is none.
 * The handlers are static, not part of a GameData, so they carry over to the next run's record
 * until replaced.
 */
#include "framework/game_data.h"

#include "engine/core/register.h"
#include "engine/log/log.h"
#include "framework/injection.h"

#include <utility>

namespace Vornel {

SG_INJECTABLE(GameData);

namespace {
GameData::VibroHandler& InstalledVibro() {
    // Built on first use, so a handler can be installed even during static initialisation.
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
    // The record itself goes along, since the shared handler belongs to no particular run.
    if (InstalledFloatingText()) return InstalledFloatingText()(*this, damage, color, target, crit);
    engine::log::Debug("floating text " + damage);
}

void GameData::SetFloatingTextHandler(FloatingTextHandler handler) { InstalledFloatingText() = std::move(handler); }

}  // namespace Vornel
