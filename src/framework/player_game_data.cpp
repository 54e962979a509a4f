/*
 * Passes save requests on to Bootstrap, and does nothing when the scene has none.
 */
#include "framework/player_game_data.h"

#include "engine/core/register.h"
#include "framework/bootstrap.h"
#include "framework/game_data.h"
#include "framework/player_data.h"

namespace Vornel {

void PlayerGameData::Save() {
    if (Bootstrap* b = Bootstrap::Instance()) b->SaveGame();
}

// A static member, so that registration can name the two private references; both are marked
// transient.
void PlayerGameData::Describe(engine::TypeBuilder<PlayerGameData>& t) {
    SG_FIELD(PlayerData, engine::kFieldPrivate | engine::kFieldTransient);
    SG_FIELD(GameData, engine::kFieldPrivate | engine::kFieldTransient);
}

SG_SYSTEM(PlayerGameData, GameSystem) {
    PlayerGameData::Describe(t);
}

}  // namespace Vornel
