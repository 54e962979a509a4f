#pragma once
// The run-time state of one achievement or daily quest, and the level rules both modules share.
// An achievement is a quest whose oldValue stays 0, so one set of rules serves both.
#include "framework/achievement_type.h"

#include <string>
#include <vector>

namespace Vornel {

class AchievementConfig;

class AchievementData {
public:
    AchievementType type = AchievementType::Money;
    const AchievementConfig* config = nullptr;  // an asset: lives as long as the process
    float need = 0;
    float value = 0;
    float oldValue = 0;
    float progress = 0;
    int level = 0;
    bool isMaxLevel = false;
    int daysCooldown = 0;
    float reward = 0;

    int ListedLevels() const;
    bool Endless() const;
    // Threshold of the current level, measured from oldValue; infinite past the last level.
    void ComputeNeed();
    void ComputeReward();
    // Progress toward need; 1 when the level can be collected, which is what it returns.
    int Check();
};

// "<title><count>\n" and one line per entry: "<Name> <level> need <need>\n" or "<Name> <level> max lvl".
std::string InitLog(const std::string& title, const std::vector<AchievementData*>& entries);
// Collects the level of a complete entry: the next threshold and reward, the log line when
// `logPrefix` is non-empty ("<prefix><Name> lvl <n> reached <old> next level <need>" or "... max level").
void CollectLevel(AchievementData& data, const std::string& logPrefix);
// A float as its plain default text: 100, 367.5.
std::string PlainNumber(float v);

}  // namespace Vornel
