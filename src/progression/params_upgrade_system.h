#pragma once
// The master's parameter shop: strength, agility and endurance, one level per purchase at a price
// that grows with the level. Open while the hero stands with the freed master (or with the key I);
// the derived combat values follow through SignalParamsUpgraded.
#include "player/abilities_component.h"
#include "progression/shop_system.h"

namespace Vornel {

class ParamsUpgradeScreen;

class ParamsUpgradeSystem final : public ShopSystem {
public:
    ParamsUpgradeSystem() : ShopSystem(engine::KeyCode::I) {}

    engine::Ref<ParamsUpgradeScreen> screen;
    float strengthCost = 0;
    float agilityCost = 0;
    float enduranceCost = 0;

    void OnInit() override;
    void Costs() override;
    void UpgradeStrength();
    void UpgradeAgility();
    void UpgradeEndurance();
    // The price at `level`, never rounded.
    float Cost(float start, float add, float multy, int level) const;
    // The lowest of the three prices at the record's levels, whether or not the screen is open.
    float Cheapest() const;

private:
    bool KeeperFree() const override;
    // One purchase of the parameter whose level is `level`; the hero plays its `effect` for it.
    using HeroEffect = engine::Ref<engine::ParticleSystem> AbilitiesComponent::*;
    void Upgrade(int& level, float price, const char* eventName, HeroEffect effect);
};

}  // namespace Vornel
