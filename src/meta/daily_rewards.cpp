#include "meta/daily_rewards.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "framework/signals.h"
#include "meta/achievement_screen.h"
#include "meta/stored_date_time.h"
#include "meta/world_time_api.h"

namespace Vornel {

void DailyRewards::Awake() {
    Instance = this;
    screen = engine::Engine::Get().FindObjectOfType<AchievementScreen>(true);
    if (_inited) return;
    if (auto stored = ReadStoredDateTime(kRewardTimeKey)) _lastRerewadDate = *stored;
    Listen();
    _inited = true;
    StartRoutine(CheckRoutine());
}

void DailyRewards::Listen() { listening += SignalBus::Get<SignalDailyRewardGet>().AddListener(this, &DailyRewards::GetDailyReward); }

engine::Routine DailyRewards::CheckRoutine() {
    co_await engine::Wait(2);
    for (;;) {
        if (!rewardReady) GetTimeToNextReward();
        co_await engine::Wait(2);
    }
}

void DailyRewards::ShowDaily(int count) {
    if (auto* s = screen.Get()) s->SetDaily(count);
}

std::string DailyRewards::GetTimeToNextReward() {
    WorldTimeAPI& time = WorldTimeAPI::instance();
    if (!time.isTimeLoaded()) return noInternetText;
    int64_t span = 0;
    if (!rewardReady) {
        _nextRerewadDate = _lastRerewadDate.NextDayChange();
        nextRerewadDateString = _nextRerewadDate.ToString();
        span = _nextRerewadDate.seconds - time.GetCurrentDateTime().seconds;
    }
    if (rewardReady || span < 0) {
        rewardReady = true;
        SignalBus::Get<SignalDailyRewardReady>().Dispatch();
        ShowDaily(1);
        return rewardReadyText;
    }
    ShowDaily(0);
    return SpanText(span);
}

void DailyRewards::GetDailyReward() {
    WorldTimeAPI& time = WorldTimeAPI::instance();
    if (!time.isTimeLoaded() || !rewardReady) return;
    _lastRerewadDate = time.GetCurrentDateTime();
    lastRerewadDateString = _lastRerewadDate.ToString();
    // Stored at once: a claim must never be paid twice by a crash before the next save.
    StoreDateTime(kRewardTimeKey, _lastRerewadDate);
    rewardReady = false;
    SignalBus::Get<SignalDailyRewardGot>().Dispatch();
}

void DailyRewards::EnableReward() {
    if (!rewardReady) _lastRerewadDate = _lastRerewadDate.AddDays(-2);
}

SG_TYPE(DailyRewards, engine::Component) {
    SG_FIELD(rewardReadyText);
    SG_FIELD(noInternetText);
    SG_FIELD(rewardReady, engine::kFieldTransient);
    SG_FIELD(nextRerewadDateString, engine::kFieldTransient);
    SG_FIELD(lastRerewadDateString, engine::kFieldTransient);
    SG_FIELD(screen, engine::kFieldTransient);
}

}  // namespace Vornel
