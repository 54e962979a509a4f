#include "app/autoplay/progress_watch.h"

#include "engine/core/game_object.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "level/enemy_component.h"
#include "level/location_component.h"
#include "player/player_component.h"

#include <algorithm>

namespace app {

int Purchases(const Vornel::PlayerData& record) {
    return record.strengthLevel + record.agilityLevel + record.enduranceLevel + record.swordsLevel +
           record.axesLevel + record.hammersLevel;
}

void ProgressWatch::Reset() {
    level_ = bought_ = -1;
    boss_ = nullptr;
}

ProgressWatch::Event ProgressWatch::Step(const Vornel::PlayerData& record) {
    const int level = record.playerLevel, bought = Purchases(record);
    Event event = Event::none;
    if (bought_ >= 0 && bought > bought_) event = Event::bought;
    if (level_ >= 0 && level > level_) event = Event::level;
    level_ = level;
    bought_ = bought;
    return event;
}

void ProgressWatch::WatchBoss(std::FILE* out, double seconds, const Vornel::GameData& game,
                              const Vornel::PlayerData& record) {
    const Vornel::PlayerComponent* hero = game.Player.Get();
    const Vornel::LocationComponent* at = hero ? hero->location.Get() : nullptr;
    const float health = record.maxHealth > 0 ? std::max(0.0f, game.playerHealth() / record.maxHealth) : 1;
    if (!boss_) {
        Vornel::EnemyComponent* boss = at ? at->boss.Get() : nullptr;
        if (!boss || !boss->angry || boss->health <= 0 || game.dead) return;
        boss_ = boss;
        bossLocation_ = at->number;
        low_ = health;
        bossStart_ = boss->health;
        return;
    }
    const Vornel::EnemyComponent* boss = boss_.Get();
    const char* end = nullptr;
    if (game.dead) end = "lost", low_ = 0;
    else if (!boss || boss->health <= 0) end = "won";
    else if (!at || at->number != bossLocation_) end = "left";
    if (!end) {
        low_ = std::min(low_, health);
        return;
    }
    // Walking past a boss that turned on the hero, without a blow at it, was no fight.
    const bool fought = !boss || boss->health < bossStart_ || game.dead;
    if (out && fought) {
        const long long whole = static_cast<long long>(seconds + 1e-6);
        std::fprintf(out, "autoplay boss %lld:%02lld stage %d location %d low %.2f %s\n", whole / 60, whole % 60,
                     record.difficulty, bossLocation_, low_, end);
        std::fflush(out);
    }
    boss_ = nullptr;
}

}  // namespace app
