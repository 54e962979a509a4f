/*
 * Fills an ability card's texts from a level and a price, and greys the card when the price is out
 * of reach.
 */
#include "progression/upgrade_button.h"

#include "engine/core/register.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "feedback/number_text.h"
#include "util/my.h"

namespace Vornel {

void UpgradeButton::Set(int level, float cost, float playerMoney) {
    if (buttonText) buttonText->text = level == 0 ? "GET" : "UPGRADE";
    if (costText) costText->text = NumberText::Ceil(cost);
    if (levelText) levelText->text = level > 0 ? "LEVEL " + std::to_string(level) : "";
    // The comparison is strict: a cost of 50 with 50 held stays lit, with 49 held it greys.
    My::GrayUI(gameObject(), cost > playerMoney);
}

SG_TYPE(UpgradeButton, engine::Component) {
    SG_FIELD(button);
    SG_FIELD(rect);
    SG_FIELD(costText);
    SG_FIELD(levelText);
    SG_FIELD(buttonText);
}

}  // namespace Vornel
