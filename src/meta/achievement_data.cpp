/*
 * Carries an entry through its levels, counted from 0. ComputeNeed and ComputeReward choose
 * between listed values, the endless formula and the end of the levels; Check measures value
 * against need, and CollectLevel moves on one level. Because need is derived from level and
 * oldValue, ComputeNeed must run again after either changes and before Check.
 */
#include "meta/achievement_data.h"

#include "engine/log/log.h"
#include "meta/achievement_config.h"

#include <algorithm>
#include "engine/compat/charconv.h"
#include <cmath>
#include <limits>

namespace Vornel {

// Without a config this gives 0 and Endless gives false, which sends the Compute methods to their
// last branch and keeps them from reading a null pointer.
int AchievementData::ListedLevels() const { return config ? static_cast<int>(config->value.size()) : 0; }
bool AchievementData::Endless() const { return config && config->endless; }

void AchievementData::ComputeNeed() {
    const AchievementConfig* c = config;
    if (level < ListedLevels()) {
        isMaxLevel = false;
        // With 300 listed and oldValue 1200, need is 1500.
        need = c->value[static_cast<size_t>(level)] + oldValue;
    } else if (Endless()) {
        isMaxLevel = false;
        // The whole level goes in, not the count past the list: after 3 listed levels the first
        // endless call uses level 3.
        need = EndlessValue(c->valuePerLevelStart, c->valuePerLevelMulty, c->valuePerLevelAdd, c->valueRoundToDigits,
                            level) +
               oldValue;
    } else {
        isMaxLevel = true;
        need = std::numeric_limits<float>::infinity();
    }
}

void AchievementData::ComputeReward() {
    const AchievementConfig* c = config;
    if (level < ListedLevels()) {
        isMaxLevel = false;
        // An authored list shorter than the thresholds pays nothing for the missing levels.
        auto i = static_cast<size_t>(level);
        reward = i < c->reward.size() ? c->reward[i] : 0;
    } else if (Endless()) {
        isMaxLevel = false;
        reward = EndlessValue(c->rewardPerLevelStart, c->rewardPerLevelMulty, c->rewardPerLevelAdd,
                              c->rewardRoundToDigits, level);
    } else {
        isMaxLevel = true;
        reward = 0;
    }
}

int AchievementData::Check() {
    if (level >= ListedLevels() && !Endless()) return 0;
    float span = need - oldValue;
    // With oldValue 1200 and need 1500, value 1350 gives 0.5 and returns 0; value 1500 gives 1 and
    // returns 1. A span of zero or less counts as complete, as in a fresh entry whose need was not
    // computed yet.
    progress = span > 0 ? std::clamp((value - oldValue) / span, 0.0f, 1.0f) : 1.0f;
    return static_cast<int>(std::floor(progress));
}

std::string PlainNumber(float v) {
    char buf[32];
    auto r = engine::compat::to_chars(buf, buf + sizeof buf, v);
    // No terminating zero is written, so r.ptr marks the end of the text.
    return std::string(buf, r.ptr);
}

std::string InitLog(const std::string& title, const std::vector<AchievementData*>& entries) {
    std::string s = title + std::to_string(entries.size()) + "\n";
    for (const AchievementData* d : entries) {
        s += (d->config ? d->config->Name : std::string()) + " " + std::to_string(d->level);
        s += std::isinf(d->need) ? std::string(" max lvl") : " need " + PlainNumber(d->need) + "\n";
    }
    return s;
}

// Completion is not tested here; the caller must have seen Check return 1. The old need is saved
// for the log before ComputeNeed replaces it, and progress keeps its old figure until the next
// Check.
void CollectLevel(AchievementData& data, const std::string& logPrefix) {
    data.level += 1;
    float oldNeed = data.need;
    data.ComputeNeed();
    if (!logPrefix.empty())
        engine::log::Info(logPrefix + (data.config ? data.config->Name : std::string()) + " lvl " +
                          std::to_string(data.level) + " reached " + PlainNumber(oldNeed) +
                          (std::isinf(data.need) ? std::string(" max level") : " next level " + PlainNumber(data.need)));
}

}  // namespace Vornel
