#pragma once
// The mission chains: one mission at a time, tested every frame, its reward collected from the
// panel's button; the chain's place and two kill counters live in the player record. Stage 0 has
// its own chain (`missions`), each later stage one of `stageChains` (the last one again for the
// stages past them, its rewards grown by `rewardGrowth` a stage and its goals by their `goalStep`). A record that holds no mission of
// its stage's chain (an older game's, or one that finished the last stage's chain) is placed after
// the last boss or soul of the chain it has already won.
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
    std::vector<MissionChain> stageChains;
    float rewardGrowth = 1;
    engine::Ref<EnemyConfig> skeletonConfig1;
    engine::Ref<EnemyConfig> skeletonConfig2;
    engine::Ref<MissionsScreen> screen;
    engine::Ref<PlayerScreen> playerScreen;
    int abilityCounter = 0;
    bool bossKilled = false;
    bool done = false;
    bool hideScreen = false;
    std::vector<Mission> chain;  // the chain in use, as ChainOf made it
    int chainStage = 0;          // the stage `chain` belongs to

    void OnInit() override;
    void OnUpdate() override;
    void SkeletonKill(EnemyComponent* enemy);
    void Done();
    void NextMission();
    void Tutorial();

    // The chain of `stage` as it is shown: "{stage}" in a text reads the stage as players count it,
    // "{goal}" the mission's goal; past the authored chains the goals grow by their `goalStep`.
    std::vector<Mission> ChainOf(int stage) const;
    // A mission of a later stage's chain already won by the record, for the chain of `stage`.
    bool Met(const Mission& mission, int stage) const;

private:
    // The chain's entry of the current mission, or null once the chain is finished.
    const Mission* Current() const;
    // Finds the record's mission in its stage's chain or the one before (whose last reward may
    // still wait), else places it by progress; false once no mission is left.
    bool FindPlace();
    void PlaceByProgress();
    void ShowCounterFor(MissionType type);
    void SetPanelActive(bool active);
};

}  // namespace Vornel
