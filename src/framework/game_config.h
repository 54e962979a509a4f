#pragma once
// The main configuration asset: the hero's base values, reward ranges and the weapon list.
#include "engine/core/object.h"
#include "framework/configs.h"

#include <string>
#include <vector>

namespace Vornel {

class GameConfig final : public engine::Asset {
public:
    int floatingTextsCountLimit = 50;
    float PlayerSpeed = 1;
    float playerStartHealth = 20;
    float playerStartDamage = 1;
    float PlayerStartAttackRate = 1;
    engine::Ref<WeaponConfig> startWeapon;
    std::vector<engine::Ref<WeaponConfig>> weapons;
    // The weapon of the list named `name`; null when none is (a stored name of another build).
    engine::Ref<WeaponConfig> WeaponNamed(const std::string& name) const;
    float enemiesGroupRadius = 5;
    float enemiesExpMin = 0.8f;
    float enemiesExpMax = 1.25f;
    float enemiesMoneyMin = 0.8f;
    float enemiesMoneyMax = 1.25f;
    // Achievement and daily-quest definitions (their class belongs to the meta layer); unread.
    std::vector<engine::Ref<engine::Asset>> achievements;
    std::vector<engine::Ref<engine::Asset>> dailyQuests;
};

}  // namespace Vornel
