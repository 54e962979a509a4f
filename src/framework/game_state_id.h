/*
 * Defines the ids by which states are found and launched, together with the names used to print
 * them.
 */
#pragma once
#include "engine/core/enum_names.h"

#include <cstdint>
#include <string>

namespace Vornel {

// Zero is Loading, so a zero-initialised id means that state, not the absence of one.
enum class GameStateID : int32_t {
    Loading = 0,
    Menu = 1,
    Game = 2,
    Pause = 3,
    Result = 10,
    Shop = 20,
    Settings = 30,
};

std::string NameOf(GameStateID id);

}  // namespace Vornel

SG_ENUM_NAMES(Vornel::GameStateID, {Vornel::GameStateID::Loading, "Loading"},
              {Vornel::GameStateID::Menu, "Menu"}, {Vornel::GameStateID::Game, "Game"},
              {Vornel::GameStateID::Pause, "Pause"}, {Vornel::GameStateID::Result, "Result"},
              {Vornel::GameStateID::Shop, "Shop"}, {Vornel::GameStateID::Settings, "Settings"});
