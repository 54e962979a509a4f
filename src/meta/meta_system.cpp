/*
 * Connects the achievement, quest and daily reward modules to the player's money. OnInit starts
 * whichever modules exist and subscribes to their signals; each signal then ends in Pay, which
 * credits the money, shows it and saves.
 */
#include "meta/meta_system.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "feedback/number_text.h"
#include "framework/bootstrap.h"
#include "framework/game_config.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "meta/achievement_config.h"
#include "meta/achievement_data.h"
#include "meta/achievemnts.h"
#include "meta/daily_quests.h"
#include "meta/daily_rewards.h"
#include "player/player_component.h"

namespace Vornel {

namespace {
// Keeps the order of the list and drops empty references and assets of another type, since the
// cast gives null for both. The pointers are borrowed from the assets.
std::vector<const AchievementConfig*> Configs(const std::vector<engine::Ref<engine::Asset>>& assets) {
    std::vector<const AchievementConfig*> out;
    for (const auto& a : assets)
        if (auto* c = dynamic_cast<const AchievementConfig*>(a.Get())) out.push_back(c);
    return out;
}
}  // namespace

void MetaSystem::OnInit() {
    // Without a player or a config nothing is subscribed either, so no reward is paid in that run.
    if (!player || !config) return;
    if (auto* a = Achievemnts::Instance.Get()) a->Init(*player, Configs(config->achievements));
    if (auto* q = DailyQuests::Instance.Get()) q->Init(*player, Configs(config->dailyQuests));
    if (auto* r = DailyRewards::Instance.Get()) r->Listen();
    listening += SignalBus::Get<SignalAchievementGot>().AddListener(this, &MetaSystem::AchievementGot);
    listening += SignalBus::Get<SignalDailyRewardGot>().AddListener(this, &MetaSystem::DailyRewardGot);
}

// Sent before the module moves on to the next level's reward: `reward` is the collected level's.
void MetaSystem::AchievementGot(AchievementData* data) {
    if (data) Pay(data->reward);
}

void MetaSystem::DailyRewardGot() { Pay(dailyReward); }

void MetaSystem::Pay(float money) {
    // A level with no reward stops here, without a floating text or a save.
    if (money <= 0 || !player) return;
    player->Money(money);
    if (game) {
        PlayerComponent* hero = game->Player.Get();
        game->FloatingText("+" + NumberText::F0(money), rewardColor, hero ? &hero->transform() : nullptr, false);
    }
    // Saving comes after the money is credited so that the save includes it, and it happens even
    // when there is no `game` to show the text.
    if (Bootstrap* b = Bootstrap::Instance()) b->SaveGame();
}

SG_SYSTEM(MetaSystem, GameSystem) {
    SG_FIELD(dailyReward);
    SG_FIELD(rewardColor);
}

}  // namespace Vornel
