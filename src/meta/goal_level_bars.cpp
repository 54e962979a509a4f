/*
 * Sums the collected levels of both modules each frame and passes the totals to the bars; a module
 * without an instance or a bar that is not assigned is skipped.
 */
#include "meta/goal_level_bars.h"

#include "engine/core/register.h"
#include "engine/ui/text.h"
#include "meta/achievemnts.h"
#include "meta/daily_quests.h"
#include "meta/progress_bars.h"

#include <memory>
#include <string>
#include <vector>

namespace Vornel {

namespace {
int Levels(const std::vector<std::unique_ptr<AchievementData>>& entries) {
    int sum = 0;
    // Levels 2, 0 and 3 give 5. For quests the sum falls again when a day change sets levels back
    // to 0.
    for (const auto& d : entries) sum += d->level;
    return sum;
}
}  // namespace

void GoalLevelBars::Update() {
    if (const Achievemnts* a = Achievemnts::Instance.Get()) {
        const int levels = Levels(a->achievmentsList);
        if (auto* bar = achievementLevels.Get()) bar->Set(levels, true);  // a repeat does nothing
        const std::string shown = std::to_string(levels);
        // Compared first, so the text is written only when the number has changed.
        if (auto* t = achievementLevelsText.Get(); t && t->text != shown) t->text = shown;
    }
    if (const DailyQuests* q = DailyQuests::Instance.Get())
        if (auto* cells = questLevels.Get()) cells->Set(Levels(q->questDatas));
}

SG_TYPE(GoalLevelBars, engine::Component) {
    t.Field("achievementLevels", &GoalLevelBars::achievementLevels);
    t.Field("achievementLevelsText", &GoalLevelBars::achievementLevelsText);
    t.Field("questLevels", &GoalLevelBars::questLevels);
}

}  // namespace Vornel
