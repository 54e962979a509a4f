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
    if (auto stored = ReadStoredDateTime(kRewardTimeKey)) {
        _lastRerewadDate = stored->local;
        claimOffset_ = stored->utcOffsetSeconds;
    }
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
        // Compared as instants: the day change is the claim zone's 05:00, so moving the device's
        // zone after a claim neither brings the next gift forward nor holds it back.
        const DateTime now = time.GetCurrentDateTime();
        const int offset = time.UtcOffsetSeconds();
        const ZonedDateTime claim{_lastRerewadDate, claimOffset_};
        // A claim ahead of now came from a wrong clock: it counts as made now, so it cannot lock the
        // gift for longer than a day.
        if (claim.UtcSeconds(offset) > now.seconds - offset) {
            _lastRerewadDate = now;
            claimOffset_ = offset;
        }
        _nextRerewadDate = _lastRerewadDate.NextDayChange();
        nextRerewadDateString = _nextRerewadDate.ToString();
        span = ZonedDateTime{_nextRerewadDate, claimOffset_}.UtcSeconds(offset) - (now.seconds - offset);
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
    claimOffset_ = time.UtcOffsetSeconds();
    lastRerewadDateString = _lastRerewadDate.ToString();
    // Stored at once: a claim must never be paid twice by a crash before the next save.
    StoreDateTime(kRewardTimeKey, _lastRerewadDate, *claimOffset_);
    rewardReady = false;
    SignalBus::Get<SignalDailyRewardGot>().Dispatch();
}

void DailyRewards::EnableReward() {
    // Two days back puts the next change in the past: a claim on the 10th at 06:00 moves to the
    // 8th and falls due on the 9th at 05:00. The shifted date is not stored.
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
