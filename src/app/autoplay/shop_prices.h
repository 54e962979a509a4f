#pragma once
// What the next purchases cost, as the shops price them: the bot's reason to walk to a shop.
namespace Vornel {
class PlayerData;
}

namespace app {

// The next sword the girl sells, or nothing (no shop, the family complete).
bool NextSwordPrice(const Vornel::PlayerData& record, float& price);
// The cheapest parameter the master sells, or nothing (no shop).
bool CheapestParameterPrice(float& price);

bool CanAffordSword(const Vornel::PlayerData& record);
bool CanAffordParameter(const Vornel::PlayerData& record);
// Enough money for a real step up: the next sword, or two parameter levels at the cheapest price.
bool WorthTheWalkHome(const Vornel::PlayerData& record);

}  // namespace app
