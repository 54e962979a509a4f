#pragma once
// Starts the meta modules for a run (after the signal bus is cleared) with the authored
// achievements and quests, and pays what they announce: a collected achievement or quest level
// pays its reward in money, the daily reward `dailyReward` money; each payment floats over the hero
// and is saved at once.
#include "engine/math/math.h"
#include "framework/game_system.h"

namespace Vornel {

class AchievementData;

class MetaSystem final : public GameSystem {
public:
    float dailyReward = 300;
    engine::Color rewardColor{1.0f, 0.82f, 0.25f, 1.0f};

    void OnInit() override;

private:
    void AchievementGot(AchievementData* data);
    void DailyRewardGot();
    void Pay(float money);
};

}  // namespace Vornel
