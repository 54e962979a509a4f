/*
 * Hands each requested name to the one installed player, or logs it while there is none; names are
 * not checked against the Sounds list.
 */
#include "framework/game_sounds.h"

#include "engine/log/log.h"

#include <string>
#include <utility>

namespace Vornel {

namespace {
GameSounds::Player& Installed() {
    static GameSounds::Player player;
    return player;
}
}  // namespace

void GameSounds::Play(std::string_view name) {
    if (Installed()) return Installed()(name);
    engine::log::Debug("sound " + std::string(name));
}

void GameSounds::SetPlayer(Player player) { Installed() = std::move(player); }

}  // namespace Vornel
