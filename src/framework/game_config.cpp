/*
 * Registers the main configuration asset's fields with the engine, makes the asset injectable and
 * finds weapons by name.
 */
#include "framework/game_config.h"

#include "engine/core/register.h"
#include "framework/injection.h"

namespace Vornel {

SG_TYPE(GameConfig, engine::Asset) {
    SG_FIELD(floatingTextsCountLimit);
    SG_FIELD(PlayerSpeed);
    SG_FIELD(playerStartHealth);
    SG_FIELD(playerStartDamage);
    SG_FIELD(PlayerStartAttackRate);
    SG_FIELD(startWeapon);
    SG_FIELD(weapons);
    SG_FIELD(enemiesGroupRadius);
    SG_FIELD(enemiesExpMin);
    SG_FIELD(enemiesExpMax);
    SG_FIELD(enemiesMoneyMin);
    SG_FIELD(enemiesMoneyMax);
    SG_FIELD(achievements);
    SG_FIELD(dailyQuests);
}
SG_INJECTABLE(GameConfig);

engine::Ref<WeaponConfig> GameConfig::WeaponNamed(const std::string& name) const {
    // Compares names exactly, in list order, so the first of two equal names wins. Empty entries
    // are skipped, and callers must handle a null result.
    for (const auto& w : weapons)
        if (w && w->Name == name) return w;
    return nullptr;
}

}  // namespace Vornel
