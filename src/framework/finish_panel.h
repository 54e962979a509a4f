#pragma once
// The end-of-run panel: its two buttons restart the game, and it shows the win or the fail panel.
// It finds its objects by name ("RatryButton", "NextButton", "WinPanel", "FailPanel"), inactive ones
// included; a missing one stops the start-up with its name.
#include "framework/game_system.h"

namespace Vornel {

class FinishPanel final : public GameSystem {
public:
    void OnInit() override;
    void Restart();
};

}  // namespace Vornel
