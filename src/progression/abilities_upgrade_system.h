#pragma once
// Turns experience into ability steps: every 0.5 s of game time it recomputes the requirement of
// the next player level and, once it is met and no enemy stands within strike reach, opens the
// choice (AbilitiesUpgradeScreen). A tap on one of the two offered abilities raises it a step,
// spends the requirement, raises the player level and lets the world run again.
#include "engine/core/game_object.h"
#include "engine/routine/routine.h"
#include "framework/game_system.h"

#include <string>

namespace Vornel {

class AbilitiesUpgradeScreen;

class AbilitiesUpgradeSystem final : public GameSystem {
public:
    static constexpr double kCheckInterval = 0.5;
    static constexpr double kQuietStart = 2.0;  // no offer in the first seconds of the game clock

    engine::Ref<AbilitiesUpgradeScreen> screen;
    bool show = false;
    // Ability steps are paid with player levels, not money: these stay 0.
    float stampCost = 0, vortexCost = 0, vampCost = 0, auraCost = 0, dodgeCost = 0, critCost = 0;

    void OnInit() override;
    void OnUpdate() override;

    engine::Routine NewLevel();
    // One level-up check; true when it opened the offer.
    bool CheckLevel();
    void OpenScreen();
    void CloseScreen();
    void Costs();
    void UpgradeStamp();
    void UpgradeVortex();
    void UpgradeAura();
    void UpgradeDodge();
    void UpgradeCrit();
    void UpgradeVamp();
    void Save();
    void Show(bool status);

private:
    // A step of the ability whose level is `level`, reported as `skillName`.
    void Upgrade(int& level, const char* skillName);
};

}  // namespace Vornel
