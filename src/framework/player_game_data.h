#pragma once
// Makes the live records visible on a scene object and offers a save on request.
#include "framework/game_system.h"

namespace Vornel {

class PlayerGameData final : public GameSystem {
public:
    void Save();
    static void Describe(engine::TypeBuilder<PlayerGameData>& t);

private:
    engine::Ref<Vornel::PlayerData> PlayerData;
    engine::Ref<Vornel::GameData> GameData;
};

}  // namespace Vornel
