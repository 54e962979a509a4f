/*
 * Sells weapons by family and keeps the weapon in use the same in three places: the config in
 * game->weapon, its name in the player's record and the model in the hero's hand. A purchase comes
 * straight from a card's buy button, a choice comes back through SignalWeaponChoose. Both first
 * update the record, then redraw the cards, swap the model and dispatch SignalParamsUpgraded, in
 * that order.
 */
#include "progression/weapon_system.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "framework/configs.h"
#include "framework/game_config.h"
#include "framework/game_data.h"
#include "framework/game_sounds.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "framework/zestoro_helper.h"
#include "level/npcs_component.h"
#include "player/player_component.h"
#include "progression/weapon_button.h"
#include "progression/weapon_shop_screen.h"

namespace Vornel {

void WeaponSystem::OnInit() {
    screen = engine::Engine::Get().FindObjectOfType<WeaponShopScreen>(true);
    WeaponShopScreen* s = screen.Get();
    const engine::Ref<WeaponSystem> self(this);
    const NPCsComponent* npcs = game->npcs.Get();
    // A missing screen, exit button or keeper goes in as null, which PreStartShop accepts, so the
    // rest of the setup still runs.
    PreStartShop(s ? &s->gameObject() : nullptr, s ? s->exit.Get() : nullptr, npcs ? npcs->girl.Get() : nullptr);
    listening += SignalBus::Get<SignalWeaponChoose>().AddListener(this, &WeaponSystem::Choose);
    // Restores the weapon named in the record. This stands before the screen check so that the
    // hero is armed even in a scene without the shop.
    game->weapon = config->WeaponNamed(player->weapon);
    SetWeapon();
    if (!s) return;
    if (WeaponButton* b = s->swordButton.Get(); b && b->upgradeButton)
        b->upgradeButton->onClick += [self] { if (self) self->UpgradeSwords(); };
    if (WeaponButton* b = s->axeButton.Get(); b && b->upgradeButton)
        b->upgradeButton->onClick += [self] { if (self) self->UpgradeAxes(); };
    if (WeaponButton* b = s->hummerButton.Get(); b && b->upgradeButton)
        b->upgradeButton->onClick += [self] { if (self) self->UpgradeHummers(); };
    // Each card needs the player before Costs calls Set; without it no card would be marked chosen
    // or locked.
    for (WeaponButton* b : {s->swordButton.Get(), s->axeButton.Get(), s->hummerButton.Get()})
        if (b) b->PreStart(*player);
    Costs();
}

bool WeaponSystem::KeeperFree() const { return player->girlRescued; }

void WeaponSystem::Costs() {
    WeaponShopScreen* s = screen.Get();
    if (!s) return;
    if (WeaponButton* b = s->hummerButton.Get()) b->Set(hummers, player->hammersLevel);
    if (WeaponButton* b = s->swordButton.Get()) b->Set(swords, player->swordsLevel);
    if (WeaponButton* b = s->axeButton.Get()) b->Set(axes, player->axesLevel);
}

void WeaponSystem::Choose(WeaponConfig* weapon) {
    if (!weapon) {
        engine::log::WarningOnce("weapons: a card chose no weapon");
        return;
    }
    // Both records change before Costs, because the cards compare their weapon's name with
    // player->weapon to place the chosen mark.
    game->weapon = weapon;
    player->weapon = weapon->Name;
    Costs();
    SetWeapon();
    SignalBus::Get<SignalParamsUpgraded>().Dispatch();
}

void WeaponSystem::Upgrade(WeaponButton* card, const std::vector<engine::Ref<WeaponConfig>>& family, int& level,
                           const char* typeName) {
    // The card hides its buy button on a complete family; an index past the list is refused too.
    if (!card || card->locked || level < 0 || level >= static_cast<int>(family.size()) || !family[level]) return;
    WeaponConfig& bought = *family[level];
    player->money -= bought.cost;
    game->weapon = &bought;
    player->weapon = bought.Name;
    // level refers to the counter in the player's record, so this stores the purchase. At level 2
    // the buyer gets family[2], the third weapon, and the level becomes 3. Costs must follow, or
    // the card would go on offering the weapon just bought.
    level += 1;
    GameSounds::Play(Sounds::Button);
    ZestoroHelper::Instance().CustomEvent("buy_weapon", ZestoroParam("weapon_type", typeName),
                                          ZestoroParam("weapon_level", level),
                                          ZestoroParam("stage", player->difficulty + 1));
    Costs();
    SetWeapon();
    SignalBus::Get<SignalParamsUpgraded>().Dispatch();
}

void WeaponSystem::UpgradeSwords() {
    Upgrade(screen ? screen->swordButton.Get() : nullptr, swords, player->swordsLevel, "sword");
}
void WeaponSystem::UpgradeAxes() { Upgrade(screen ? screen->axeButton.Get() : nullptr, axes, player->axesLevel, "axes"); }
void WeaponSystem::UpgradeHummers() {
    // The hummers list and hammersLevel belong to the same family; the last argument is only the
    // name reported with the purchase event.
    Upgrade(screen ? screen->hummerButton.Get() : nullptr, hummers, player->hammersLevel, "hammers");
}

void WeaponSystem::SetWeapon() {
    PlayerComponent* hero = game->Player.Get();
    engine::Transform* point = hero ? hero->weaponPoint.Get() : nullptr;
    if (!point) {
        engine::log::WarningOnce("weapons: the hero has no weaponPoint; the weapon is not shown");
        return;
    }
    engine::Engine& e = engine::Engine::Get();
    // Hidden at once, freed at the frame's end: the hand never shows two models.
    for (size_t i = point->childCount(); i-- > 0;) {
        engine::GameObject& old = point->GetChild(i)->gameObject();
        old.SetActive(false);
        e.Destroy(&old);
    }
    // With no weapon or no prefab the hand stays empty, since the old model is already gone.
    const WeaponConfig* weapon = game->weapon.Get();
    if (weapon && weapon->prefab) e.Instantiate(*weapon->prefab, point);
}

SG_SYSTEM(WeaponSystem, ShopSystem) {
    SG_FIELD(swords);
    SG_FIELD(axes);
    SG_FIELD(hummers);
    SG_FIELD(buttonPrefab);
    SG_FIELD(screen, engine::kFieldTransient);
    SG_FIELD(buttons, engine::kFieldTransient);
}

}  // namespace Vornel
