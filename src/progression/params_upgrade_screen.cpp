/*
 * Fills the parameter shop's rows from values handed in by the caller; it keeps no copy of them,
 * so Set has to be called again after each change of level, price or money.
 */
#include "progression/params_upgrade_screen.h"

#include "engine/core/register.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "feedback/number_text.h"
#include "util/my.h"

#include <string>

namespace Vornel {

namespace {
// The stored level counts from 0 and is shown from 1, so 0 reads LEVEL 1. The button greys only
// when the price is above the money: 50 against 50 stays normal, in step with the purchase test in
// ParamsUpgradeSystem::Upgrade.
void Row(engine::ui::Button* button, engine::ui::Text* cost, engine::ui::Text* level, int lvl, float price,
         float money) {
    if (cost) cost->text = NumberText::F0(price);
    if (level) level->text = "LEVEL " + std::to_string(lvl + 1);
    if (button) My::GrayUI(button->gameObject(), price > money);
}
}  // namespace

// Agility comes before strength in both the levels and the prices. The arguments share types, so a
// swapped pair would compile and show in the wrong row.
void ParamsUpgradeScreen::Set(int agilityLvl, int strengthLvl, int EnduranceLevel, float agilityPrice,
                              float strengthPrice, float enduranceCostValue, float playerExp) {
    Row(agility.Get(), agilityCost.Get(), agilityLevel.Get(), agilityLvl, agilityPrice, playerExp);
    Row(strength.Get(), strengthCost.Get(), strengthLevel.Get(), strengthLvl, strengthPrice, playerExp);
    Row(endurance.Get(), enduranceCost.Get(), enduranceLevel.Get(), EnduranceLevel, enduranceCostValue, playerExp);
}

SG_TYPE(ParamsUpgradeScreen, engine::Component) {
    SG_FIELD(strength, engine::kFieldRequired);
    SG_FIELD(strengthCost, engine::kFieldRequired);
    SG_FIELD(strengthLevel, engine::kFieldRequired);
    SG_FIELD(agility, engine::kFieldRequired);
    SG_FIELD(agilityCost, engine::kFieldRequired);
    SG_FIELD(agilityLevel, engine::kFieldRequired);
    SG_FIELD(endurance, engine::kFieldRequired);
    SG_FIELD(enduranceCost, engine::kFieldRequired);
    SG_FIELD(enduranceLevel, engine::kFieldRequired);
    SG_FIELD(exit, engine::kFieldRequired);
}

}  // namespace Vornel
