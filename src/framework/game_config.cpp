#include "framework/game_config.h"

#include "engine/core/register.h"
#include "framework/injection.h"

namespace Vornel {

SG_TYPE(GameConfig, engine::Asset) {
    t.Field("floatingTextsCountLimit", &GameConfig::floatingTextsCountLimit);
    t.Field("PlayerSpeed", &GameConfig::PlayerSpeed);
    t.Field("playerStartHealth", &GameConfig::playerStartHealth);
    t.Field("playerStartDamage", &GameConfig::playerStartDamage);
    t.Field("PlayerStartAttackRate", &GameConfig::PlayerStartAttackRate);
    t.Field("startWeapon", &GameConfig::startWeapon);
    t.Field("weapons", &GameConfig::weapons);
    t.Field("enemiesGroupRadius", &GameConfig::enemiesGroupRadius);
    t.Field("enemiesExpMin", &GameConfig::enemiesExpMin);
    t.Field("enemiesExpMax", &GameConfig::enemiesExpMax);
    t.Field("enemiesMoneyMin", &GameConfig::enemiesMoneyMin);
    t.Field("enemiesMoneyMax", &GameConfig::enemiesMoneyMax);
    t.Field("achievements", &GameConfig::achievements);
    t.Field("dailyQuests", &GameConfig::dailyQuests);
}
SG_INJECTABLE(GameConfig);

}  // namespace Vornel
