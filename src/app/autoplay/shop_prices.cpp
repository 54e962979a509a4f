/*
 * Compares the recorded money with prices read from the scene's active shop systems. The price
 * lookups leave price untouched when they fail, so the checks test the returned result before they
 * compare.
 */
#include "app/autoplay/shop_prices.h"

#include "app/autoplay/scene_lookup.h"

#include "framework/configs.h"
#include "framework/player_data.h"
#include "progression/params_upgrade_system.h"
#include "progression/weapon_system.h"

namespace app {

namespace {

// A trip home from the far locations takes about a minute: one parameter level is not worth it.
constexpr float kParameterBasket = 2;

}  // namespace

bool NextSwordPrice(const Vornel::PlayerData& record, float& price) {
    const auto* shop = ActiveSceneOne<Vornel::WeaponSystem>();
    // The level doubles as the index of the next sword: at level 2 the entry swords[2] is priced,
    // and a level equal to the size means none is left.
    if (!shop || record.swordsLevel < 0 || record.swordsLevel >= static_cast<int>(shop->swords.size())) return false;
    const Vornel::WeaponConfig* next = shop->swords[static_cast<size_t>(record.swordsLevel)].Get();
    if (!next) return false;
    price = next->cost;
    return true;
}

bool CheapestParameterPrice(float& price) {
    const auto* shop = ActiveSceneOne<Vornel::ParamsUpgradeSystem>();
    if (!shop) return false;
    price = shop->Cheapest();
    return true;
}

bool CanAffordSword(const Vornel::PlayerData& record) {
    float price = 0;
    return NextSwordPrice(record, price) && record.money >= price;
}

bool CanAffordParameter(const Vornel::PlayerData& record) {
    float price = 0;
    return CheapestParameterPrice(price) && record.money >= price;
}

bool WorthTheWalkHome(const Vornel::PlayerData& record) {
    float price = 0;
    if (record.girlRescued && CanAffordSword(record)) return true;
    // At a cheapest price of 50, money of 99 is not enough and 100 is.
    return record.masterRescued && CheapestParameterPrice(price) && record.money >= price * kParameterBasket;
}

}  // namespace app
