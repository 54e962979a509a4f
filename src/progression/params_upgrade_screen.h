#pragma once
// The master's shop: one row per parameter with its level, its price and a buy button, greyed
// while the price is above the money, and a button that closes it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Vornel {

class ParamsUpgradeScreen final : public engine::Component {
public:
    engine::Ref<engine::ui::Button> strength;
    engine::Ref<engine::ui::Text> strengthCost;
    engine::Ref<engine::ui::Text> strengthLevel;
    engine::Ref<engine::ui::Button> agility;
    engine::Ref<engine::ui::Text> agilityCost;
    engine::Ref<engine::ui::Text> agilityLevel;
    engine::Ref<engine::ui::Button> endurance;
    engine::Ref<engine::ui::Text> enduranceCost;
    engine::Ref<engine::ui::Text> enduranceLevel;
    engine::Ref<engine::ui::Button> exit;

    // `playerExp` carries the money held.
    void Set(int agilityLvl, int strengthLvl, int EnduranceLevel, float agilityPrice, float strengthPrice,
             float enduranceCostValue, float playerExp);
};

}  // namespace Vornel
