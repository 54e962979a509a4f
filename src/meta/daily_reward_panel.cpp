#include "meta/daily_reward_panel.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/signals.h"
#include "meta/daily_rewards.h"

namespace Vornel {

void DailyRewardPanel::Awake() {
    if (auto* b = claimButton.Get()) b->onClick += [] { SignalBus::Get<SignalDailyRewardGet>().Dispatch(); };
}

void DailyRewardPanel::Update() {
    // The countdown shows seconds: refreshing it a few times a second is plenty.
    const double now = engine::GetTime().unscaledTime;
    if (now < nextRefresh_) return;
    nextRefresh_ = now + 0.25;
    DailyRewards* rewards = DailyRewards::Instance.Get();
    if (!rewards) return;
    // While ready, asking again would only repeat the ready signal.
    std::string state = rewards->rewardReady ? rewards->rewardReadyText : rewards->GetTimeToNextReward();
    if (auto* t = stateText.Get()) t->text = state;
    if (auto* b = claimButton.Get()) b->interactable = rewards->rewardReady;
}

SG_TYPE(DailyRewardPanel, engine::Component) {
    SG_FIELD(stateText);
    SG_FIELD(claimButton);
}

}  // namespace Vornel
