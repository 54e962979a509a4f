#pragma once
// The girl's weapon shop and the weapon in the hero's hand. Three families of five weapons; a
// purchase buys the family's next weapon and takes it up, a card's choose button takes up the
// best one owned. The weapon's factors reach the hero's values through SignalParamsUpgraded.
#include "engine/core/game_object.h"
#include "progression/shop_system.h"

#include <vector>

namespace Vornel {

class WeaponButton;
class WeaponConfig;
class WeaponShopScreen;

class WeaponSystem final : public ShopSystem {
public:
    WeaponSystem() : ShopSystem(engine::KeyCode::U) {}

    std::vector<engine::Ref<WeaponConfig>> swords;
    std::vector<engine::Ref<WeaponConfig>> axes;
    std::vector<engine::Ref<WeaponConfig>> hummers;
    engine::Ref<engine::GameObject> buttonPrefab;  // authored; the cards are part of the screen
    engine::Ref<WeaponShopScreen> screen;
    std::vector<engine::Ref<WeaponButton>> buttons;

    void OnInit() override;
    void Costs() override;
    void Choose(WeaponConfig* weapon);
    void UpgradeSwords();
    void UpgradeAxes();
    void UpgradeHummers();
    // The model of the weapon in use into the hero's hand, in place of what it held.
    void SetWeapon();

private:
    bool KeeperFree() const override;
    void Upgrade(WeaponButton* card, const std::vector<engine::Ref<WeaponConfig>>& family, int& level,
                 const char* typeName);
};

}  // namespace Vornel
