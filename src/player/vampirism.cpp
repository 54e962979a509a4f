/*
 * Heals the hero by damage times game.vamp once vampLevel is at least 1.
 */
#include "player/vampirism.h"

#include "feedback/number_text.h"
#include "framework/game_data.h"
#include "framework/player_data.h"

#include <algorithm>

namespace Vornel {

namespace {
const engine::Color kHealColor{0.2f, 1, 0.3f, 1};
}

void HealByVampirism(GameData& game, const PlayerData& player, float damage, engine::Transform* hero) {
    if (player.vampLevel < 1) return;
    const float h = damage * game.vamp;
    game.vitals.Heal(h, player.maxHealth);
    // The text is built from h itself, not from the amount health actually rose.
    game.FloatingText("+" + NumberText::Ceil(h), kHealColor, hero, false);
}

}  // namespace Vornel
