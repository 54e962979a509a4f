/*
 * Finds milestones by comparing each view with remembered values. Step checks the level and the
 * purchase total against the last call, and Reset forgets both. WatchBoss holds one fight open at
 * a time through bossLocation_ and clears it when the fight ends.
 */
#include "app/autoplay/progress_watch.h"

#include <algorithm>

namespace app {

int Purchases(const Vornel::RecordView& record) {
    return record.strengthLevel + record.agilityLevel + record.enduranceLevel + record.swordsLevel +
           record.axesLevel + record.hammersLevel;
}

void ProgressWatch::Reset() {
    // -1 means nothing seen yet, so the first Step afterwards only stores the values and returns
    // none.
    level_ = bought_ = -1;
    bossLocation_ = -1;
}

ProgressWatch::Event ProgressWatch::Step(const Vornel::RecordView& record) {
    const int level = record.level, bought = Purchases(record);
    Event event = Event::none;
    if (bought_ >= 0 && bought > bought_) event = Event::bought;
    if (level_ >= 0 && level > level_) event = Event::level;
    level_ = level;
    bought_ = bought;
    return event;
}

void ProgressWatch::WatchBoss(std::FILE* out, const Vornel::GameView& view) {
    const Vornel::HeroView& hero = view.hero;
    const Vornel::LocationView* at = view.Location(hero.location);
    const float health = std::max(0.0f, hero.healthShare());
    if (bossLocation_ < 0) {
        const Vornel::EnemyView* boss = at && at->boss ? &*at->boss : nullptr;
        if (!boss || !boss->angry || hero.dead) return;
        bossLocation_ = at->number;
        low_ = health;
        bossStart_ = boss->health;
        return;
    }
    // Looked up by the fight's own location, so the boss can still be read once the hero has left.
    const Vornel::LocationView* fought = view.Location(bossLocation_);
    const Vornel::EnemyView* boss = fought && fought->boss ? &*fought->boss : nullptr;
    const char* end = nullptr;
    // Death is tested first: if hero and boss fall together, the fight counts as lost with a low
    // of 0.
    if (hero.dead) end = "lost", low_ = 0;
    else if (!boss) end = "won";
    else if (!at || at->number != bossLocation_) end = "left";
    if (!end) {
        low_ = std::min(low_, health);
        return;
    }
    // Walking past a boss that turned on the hero, without a blow at it, was no fight.
    const bool struck = !boss || boss->health < bossStart_ || hero.dead;
    if (out && struck) {
        const long long whole = static_cast<long long>(view.seconds + 1e-6);
        std::fprintf(out, "autoplay boss %lld:%02lld stage %d location %d low %.2f %s\n", whole / 60, whole % 60,
                     view.record.stage, bossLocation_, low_, end);
        std::fflush(out);
    }
    bossLocation_ = -1;
}

}  // namespace app
