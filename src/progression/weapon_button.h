#pragma once
// One family's card in the weapon shop: the next weapon of the family with its icon, price and
// stats and a buy button, the family level, and a button that takes up the best weapon owned.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"

#include <string>
#include <vector>

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace Vornel {

class PlayerData;
class WeaponConfig;

class WeaponButton final : public engine::Component {
public:
    engine::Color col = engine::Color::White();
    engine::Ref<engine::GameObject> maxLevel;
    engine::Ref<engine::ui::Text> Name;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> upgradeText;
    engine::Ref<engine::ui::Text> level;
    engine::Ref<engine::GameObject> chosen;
    engine::Ref<engine::ui::Text> description;
    engine::Ref<engine::ui::Button> upgradeButton;
    engine::Ref<engine::ui::Button> chooseButton;
    engine::Ref<WeaponConfig> weapon;      // on sale: family[min(4, level)]
    engine::Ref<WeaponConfig> prevWeapon;  // best owned: family[max(0, level - 1)]
    bool locked = false;
    int lvl = 0;
    engine::Ref<PlayerData> player;

    void PreStart(PlayerData& playerData);
    void Set(const std::vector<engine::Ref<WeaponConfig>>& weapons, int familyLevel);
    void Choose();

    // The stats line of a weapon as the card shows it.
    static std::string Description(const WeaponConfig& w);
};

}  // namespace Vornel
