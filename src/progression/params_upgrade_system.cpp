/*
 * Sells strength, agility and endurance levels for money. Costs works out the three prices, keeps
 * them in fields and passes them to the screen; a button then buys at the kept price through
 * Upgrade, which calls Costs again for the next level. The kept prices start at 0, so Costs has to
 * run before the first purchase.
 */
#include "progression/params_upgrade_system.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "framework/configs.h"
#include "framework/game_data.h"
#include "framework/game_sounds.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "framework/zestoro_helper.h"
#include "level/npcs_component.h"
#include "player/player_component.h"
#include "progression/params_upgrade_screen.h"
#include "util/my.h"

#include <algorithm>
#include <cmath>

namespace Vornel {

void ParamsUpgradeSystem::OnInit() {
    screen = engine::Engine::Get().FindObjectOfType<ParamsUpgradeScreen>(true);
    ParamsUpgradeScreen* s = screen.Get();
    const NPCsComponent* npcs = game->npcs.Get();
    // Called before the early return below, so the shop's base gets its setup, with nulls for
    // whatever is absent, even in a scene without the screen.
    PreStartShop(s ? &s->gameObject() : nullptr, s ? s->exit.Get() : nullptr, npcs ? npcs->master.Get() : nullptr);
    if (!s) return;
    const engine::Ref<ParamsUpgradeSystem> self(this);
    if (s->agility) s->agility->onClick += [self] { if (self) self->UpgradeAgility(); };
    if (s->strength) s->strength->onClick += [self] { if (self) self->UpgradeStrength(); };
    if (s->endurance) s->endurance->onClick += [self] { if (self) self->UpgradeEndurance(); };
}

bool ParamsUpgradeSystem::KeeperFree() const { return player->masterRescued; }

// A linear part times an exponential part. With start 10, add 5, multy 1.1 and a coefficient of 1,
// level 2 costs (10 + 5 * 2) * 1.21 = 24.2. At level 0 the growth is 1, leaving start times the
// coefficient.
float ParamsUpgradeSystem::Cost(float start, float add, float multy, int level) const {
    const float growth = static_cast<float>(std::pow(static_cast<double>(multy), static_cast<double>(level)));
    return (start + add * static_cast<float>(level)) * ab->moneyCostCoeff * growth;
}

// Computes from the record instead of reading the kept prices, which are only as fresh as the last
// Costs. The parameter sets must match those in Costs, or the two would disagree.
float ParamsUpgradeSystem::Cheapest() const {
    const ParamsConfig& p = *parametres;
    return std::min({Cost(p.strengthCostStart, p.strengthCostAdd, p.strengthCostMulty, player->strengthLevel),
                     Cost(p.agilityCostStart, p.agilityCostAdd, p.agilityCostMulty, player->agilityLevel),
                     Cost(p.enduranceCostStart, p.enduranceCostAdd, p.enduranceCostMulty, player->enduranceLevel)});
}

void ParamsUpgradeSystem::Costs() {
    const ParamsConfig& p = *parametres;
    strengthCost = Cost(p.strengthCostStart, p.strengthCostAdd, p.strengthCostMulty, player->strengthLevel);
    agilityCost = Cost(p.agilityCostStart, p.agilityCostAdd, p.agilityCostMulty, player->agilityLevel);
    enduranceCost = Cost(p.enduranceCostStart, p.enduranceCostAdd, p.enduranceCostMulty, player->enduranceLevel);
    if (ParamsUpgradeScreen* s = screen.Get())
        s->Set(player->agilityLevel, player->strengthLevel, player->enduranceLevel, agilityCost, strengthCost,
               enduranceCost, player->money);
}

// The level comes by reference and is raised in the player's record; the price comes by value, so
// the Costs call below cannot change what was charged. Money equal to the price is enough.
void ParamsUpgradeSystem::Upgrade(int& level, float price, const char* eventName, HeroEffect effect) {
    if (player->money < price) return;
    game->Vibro(GameHaptics::UpgradeParam);
    GameSounds::Play(Sounds::Button);
    player->money -= price;
    level += 1;
    const PlayerComponent* hero = game->Player.Get();
    // The effect is picked through a member pointer. A missing hero or abilities component only
    // drops the effect; the purchase still goes through.
    if (const AbilitiesComponent* abilities = hero ? hero->abilities.Get() : nullptr)
        AbilitiesComponent::Play((abilities->*effect).Get());
    // Sent after the step and counted from 1: a purchase at stored level 0 reports 2, the number
    // the row shows next.
    ZestoroHelper::Instance().CustomEvent(eventName, ZestoroParam("value", level + 1));
    Costs();
    // Last, so that listeners find the money, the level and the prices already updated.
    SignalBus::Get<SignalParamsUpgraded>().Dispatch();
}

void ParamsUpgradeSystem::UpgradeStrength() {
    Upgrade(player->strengthLevel, strengthCost, "upgrade_power", &AbilitiesComponent::strengthUp);
}
void ParamsUpgradeSystem::UpgradeAgility() {
    Upgrade(player->agilityLevel, agilityCost, "upgrade_agility", &AbilitiesComponent::agilityUp);
}
void ParamsUpgradeSystem::UpgradeEndurance() {
    Upgrade(player->enduranceLevel, enduranceCost, "upgrade_stamina", &AbilitiesComponent::staminaUp);
}

SG_SYSTEM(ParamsUpgradeSystem, ShopSystem) {
    SG_FIELD(screen, engine::kFieldTransient);
    SG_FIELD(strengthCost, engine::kFieldTransient);
    SG_FIELD(agilityCost, engine::kFieldTransient);
    SG_FIELD(enduranceCost, engine::kFieldTransient);
}

}  // namespace Vornel
