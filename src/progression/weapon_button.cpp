/*
 * Draws one weapon family's card from the family's list and the level owned, and sends the
 * player's choice out as a signal. PreStart has to run before Set, which reads the player's money
 * and weapon name. Set also keeps prevWeapon for Choose and the locked flag for WeaponSystem's
 * purchase, so it must run again after money or levels change.
 */
#include "progression/weapon_button.h"

#include "engine/core/register.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "feedback/number_text.h"
#include "framework/configs.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "util/my.h"

#include <algorithm>
#include <cmath>

namespace Vornel {

namespace {
constexpr int kFamilySize = 5;

void ShowIcon(engine::ui::Image& image, const std::string& name) {
    // A name that matches no enum text leaves the image as it was.
    for (const auto& [value, text] : engine::EnumNames<engine::ui::UiIcon>::kValues)
        if (text == name) {
            image.shape = engine::ui::ImageShape::Icon;
            image.icon = value;
        }
}
}  // namespace

void WeaponButton::PreStart(PlayerData& playerData) {
    player = &playerData;
    if (engine::ui::Button* b = chooseButton.Get())
        b->onClick += [self = engine::Ref<WeaponButton>(this)] { if (self) self->Choose(); };
}

std::string WeaponButton::Description(const WeaponConfig& w) {
    // AttackRateMulty divides, so a smaller value reads as faster: 0.8 gives 100 / 0.8 = 125%.
    return "DAMAGE <color=#55ffffff>+" + NumberText::F0(w.DamageAdd * w.abilityDamageMulty) +
           "</color>\nIMPACT <color=#55ffffff>" + NumberText::General(w.DamageMulty) +
           "x</color>\nSPEED <color=#55ffffff>" + NumberText::F0(100 / w.AttackRateMulty) + "%</color>";
}

void WeaponButton::Set(const std::vector<engine::Ref<WeaponConfig>>& weapons, int familyLevel) {
    lvl = familyLevel;
    if (level) level->text = familyLevel > 0 ? "LEVEL " + std::to_string(familyLevel) : "";
    // With an empty list last would be -1, and clamp is undefined when its upper bound is below
    // its lower one.
    if (weapons.empty()) return;
    const int last = static_cast<int>(weapons.size()) - 1;
    // The level counts weapons owned, so it is also the index of the next one. With five weapons,
    // level 2 picks indexes 1 and 2, level 0 picks 0 twice, level 5 picks 4 twice.
    prevWeapon = weapons[std::clamp(familyLevel - 1, 0, last)];
    weapon = weapons[std::clamp(familyLevel, 0, std::min(last, kFamilySize - 1))];
    const WeaponConfig* onSale = weapon.Get();
    const WeaponConfig* owned = prevWeapon.Get();
    const PlayerData* p = player.Get();
    if (!onSale) return;
    if (icon) ShowIcon(*icon, onSale->Icon);
    if (chosen) chosen->SetActive(owned && p && owned->Name == p->weapon);
    if (upgradeText) upgradeText->text = NumberText::Ceil(onSale->cost);
    locked = p && onSale->cost > p->money;
    const bool complete = familyLevel >= kFamilySize;
    if (upgradeButton) {
        upgradeButton->gameObject().SetActive(!complete);
        My::GrayUI(upgradeButton->gameObject(), locked);
    }
    if (maxLevel) maxLevel->SetActive(complete);
    if (chooseButton) My::GrayUI(chooseButton->gameObject(), familyLevel == 0);
    if (description) description->text = Description(*onSale);
}

void WeaponButton::Choose() {
    // At level 0 prevWeapon is the family's first weapon, not yet owned; the level check keeps it
    // from being chosen.
    if (lvl > 0 && prevWeapon) SignalBus::Get<SignalWeaponChoose>().Dispatch(prevWeapon.Get());
}

SG_TYPE(WeaponButton, engine::Component) {
    SG_FIELD(col);
    SG_FIELD(maxLevel);
    SG_FIELD(Name);
    SG_FIELD(icon);
    SG_FIELD(upgradeText);
    SG_FIELD(level);
    SG_FIELD(chosen);
    SG_FIELD(description);
    SG_FIELD(upgradeButton);
    SG_FIELD(chooseButton);
    SG_FIELD(weapon, engine::kFieldTransient);
    SG_FIELD(prevWeapon, engine::kFieldTransient);
    SG_FIELD(locked, engine::kFieldTransient);
    SG_FIELD(lvl, engine::kFieldTransient);
    SG_FIELD(player, engine::kFieldTransient);
}

}  // namespace Vornel
