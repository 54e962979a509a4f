#pragma once
// Every enemy of the level: prepared at start (scaled by the difficulty stage, registered for
// contact lookups, given a bar and its frost and vortex effects), updated while angry, shown a
// floating number per hit, paid for when killed, and reset all together when the hero respawns.
// A bar shows over its enemy once the enemy fights or is hurt (a calm crowd shows none), for the
// nearest few of a crowd only, stacked clear of each other, of the hero's bar and of hints; a boss
// that fights has its bar at the top of the screen instead.
#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/ui/label_stack.h"
#include "framework/game_system.h"

#include <vector>

namespace Vornel {

class EnemyComponent;
class HPBar;

class EnemiesSystem final : public GameSystem {
public:
    engine::Ref<engine::Transform> enemiesUI;     // screen-space parent of the bars
    engine::Ref<engine::GameObject> hpBarPrefab;  // template with an HPBar
    engine::Ref<HPBar> bossBar;                   // the engaged boss's bar at the top of the screen
    engine::Ref<HPBar> heroBar;                   // enemies' bars keep off it
    int crowdBars = 4;                            // bars shown at most at once
    engine::Ref<engine::GameObject> frostEffect;  // templates copied onto each enemy, hidden
    engine::Ref<engine::GameObject> vortexEffect;
    engine::Color critColor{1, 0.85f, 0.1f, 1};
    std::vector<engine::Ref<HPBar>> hpBars;

    void OnInit() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void EnemyDamaged(EnemyComponent* enemy, float damage, bool crit);
    void MonsterDied(EnemyComponent* enemy);
    void RespawnAll();

    // The text of a hit: no decimals, "!" after a critical one.
    static std::string DamageText(float damage, bool crit);

private:
    // The top bar follows the engaged boss's bar (none hides it).
    void ShowBossBar(const HPBar* engaged);
    // Shows the frame's wanted bars that fit without covering each other or what is reserved.
    void StackCrowd();
    engine::GameObject* CopyHidden(const engine::Ref<engine::GameObject>& effect, EnemyComponent& enemy);

    struct Wanted {
        HPBar* bar;
        engine::Vector2 at;  // its enemy's point on screen
    };
    std::vector<Wanted> crowd_;  // this frame's, kept to reuse the memory
    std::vector<engine::ui::StackedLabel> labels_;
};

}  // namespace Vornel
