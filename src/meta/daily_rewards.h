#pragma once
// One reward a day: ready at the first 05:00 (local network time, in the zone of the claim) after
// the last claim, claimable only while the network time is known. Its state shows on the screen's
// daily badge.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "meta/date_time.h"
#include "framework/signal_bus.h"

#include <optional>
#include <string>

namespace Vornel {

class AchievementScreen;

class DailyRewards final : public engine::Component {
public:
    std::string rewardReadyText = "GET YOUR REWARD";
    std::string noInternetText = "NO INTERNET";
    bool rewardReady = false;
    std::string nextRerewadDateString;
    std::string lastRerewadDateString;
    engine::Ref<AchievementScreen> screen;
    static inline engine::Ref<DailyRewards> Instance;
    DateTime _nextRerewadDate;
    DateTime _lastRerewadDate;
    bool _inited = false;
    static constexpr const char* kRewardTimeKey = "RewardTime";

    void Awake() override;
    // Subscribes the claim to SignalDailyRewardGet; again after the signal bus is cleared for a run.
    void Listen();
    std::string GetTimeToNextReward();
    void GetDailyReward();
    void EnableReward();

private:
    Connections listening;  // ends with the component
    engine::Routine CheckRoutine();
    void ShowDaily(int count);
    // The zone of the last claim; none for a claim an older build stored (taken as today's zone).
    std::optional<int> claimOffset_;
};

}  // namespace Vornel
