#pragma once
// The testers' cheat panel: money, experience, game speed, the advertising switch, restart, wipe,
// save on demand and the session's replay written beside the save; keys 1-3 play the hero's swings and key 0 hides the whole interface. Prepared
// by the run set-up; shown and hidden by SignalOpenCheatPanel.
#include "engine/core/game_object.h"
#include "framework/game_system.h"
#include "testers/cheats_panel_component.h"

#include <map>
#include <string>
#include <vector>

namespace Vornel {

class Cheats final : public GameSystem {
public:
    engine::Ref<CheatsPanelComponent> CheatsPanel;
    std::vector<std::string> UITargetsClicked;
    engine::Ref<engine::GameObject> Canvas;
    bool CheatsHided = false;
    std::map<int, float> gameSpeeds{{1, 2.0f}, {2, 0.3f}};
    int CurGameSpeedIndex = 0;

    // Wires the panel; in a build without the testers' tools, removes them instead.
    void PreStart();
    // Takes the panel, its opener with what it shows, and the number pad out of the scene.
    void RemoveTestersTools();
    void CheatsPanelToggle(bool status);
    void Restart();
    void ResetGame();
    void Money();
    void Exp();
    void GameSpeed();
    void NoAds();
    void Save();
    // Writes the input recorded so far, with the save it started from, to
    // <data dir>/replay-<UTC time>.txt: a tester sends it, and `--input FILE --headless` plays it.
    void SaveReplay();
    void CheatsSwitcher();
    void Attack(int num);
    void Update() override;

private:
    void ShowAds();
};

}  // namespace Vornel
