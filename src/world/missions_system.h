#pragma once
// The mission chain: one mission at a time, tested every frame, its reward collected from the
// panel's button; the chain's place and two kill counters live in the player record.
#include "engine/core/object.h"
#include "framework/game_system.h"
#include "world/mission.h"

#include <vector>

namespace Vornel {

class EnemyComponent;
class EnemyConfig;
class MissionsScreen;
class PlayerScreen;

class MissionsSystem final : public GameSystem {
public:
    std::vector<Mission> missions;
    engine::Ref<EnemyConfig> skeletonConfig1;
    engine::Ref<EnemyConfig> skeletonConfig2;
    engine::Ref<MissionsScreen> screen;
    engine::Ref<PlayerScreen> playerScreen;
    int abilityCounter = 0;
    bool bossKilled = false;
    bool done = false;
    bool hideScreen = false;

    void OnInit() override;
    void OnUpdate() override;
    void SkeletonKill(EnemyComponent* enemy);
    void Done();
    void NextMission();
    void Tutorial();

private:
    // The chain's entry of the current mission, or null once the chain is finished.
    const Mission* Current() const;
    void ShowCounterFor(MissionType type);
    void SetPanelActive(bool active);
};

}  // namespace Vornel
