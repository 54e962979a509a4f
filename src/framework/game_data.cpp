#include "framework/game_data.h"

#include "engine/log/log.h"
#include "framework/injection.h"

#include <utility>

namespace Vornel {

SG_INJECTABLE(GameData);

namespace {
GameData::VibroHandler& InstalledVibro() {
    static GameData::VibroHandler handler;
    return handler;
}
}  // namespace

void GameData::Vibro(const std::string& Name, HapticPattern type, float cd) {
    if (InstalledVibro()) return InstalledVibro()(Name, type, cd);
    engine::log::Debug("vibro " + Name);
}

void GameData::SetVibroHandler(VibroHandler handler) { InstalledVibro() = std::move(handler); }

}  // namespace Vornel
