#pragma once
// Vampirism's heal after every hit the hero deals (strikes, slam, vortex): a share of the damage,
// capped at the maximum health, shown as a green "+n" over the hero.
namespace engine {
class Transform;
}

namespace Vornel {

class GameData;
class PlayerData;

// Nothing while vampirism is not owned.
void HealByVampirism(GameData& game, const PlayerData& player, float damage, engine::Transform* hero);

}  // namespace Vornel
