/*
 * Connects the cheat panel and a few debug keys to the running game. PreStart finds the panel,
 * hides it and binds its buttons to the operations here, which act on the player data, the time
 * scale, the preferences or the Bootstrap instance. The panel's visibility arrives separately,
 * through a signal handled by CheatsPanelToggle. Without the testers' tools PreStart only deletes
 * their scene objects, and Update ignores the keys.
 */
#include "testers/cheats.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/services/wall_clock.h"
#include "engine/storage/preferences.h"
#include "engine/ui/number_pad.h"
#include "feedback/number_text.h"
#include "framework/bootstrap.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "framework/signal_bus.h"
#include "framework/signals.h"
#include "framework/ui_manager.h"
#include "player/player_component.h"
#include "testers/debug_console_opener.h"
#include "testers/testers_tools.h"

#include <algorithm>
#include <fstream>

namespace Vornel {

namespace {
// Skips a button the panel does not have. The handler holds the owner through a Ref and checks it
// on each click, so a click that outlives the owner does nothing.
template <class Fn>
void Wire(const engine::Ref<engine::ui::Button>& button, Cheats* owner, Fn fn) {
    if (!button) return;
    button->onClick.Add([self = engine::Ref<Cheats>(owner), fn] {
        if (Cheats* s = self.Get()) (s->*fn)();
    });
}
}  // namespace

void Cheats::PreStart() {
    if (!kTestersTools) return RemoveTestersTools();
    engine::Engine& e = engine::Engine::Get();
    CheatsPanel = e.FindObjectOfType<CheatsPanelComponent>(true);
    // Adds the entry for key 0, which the map's initial values leave out, so that the cycle in
    // GameSpeed comes back to the scale found here.
    gameSpeeds[0] = e.time().timeScale;
    if (UIManager* manager = e.FindObjectOfType<UIManager>(true)) Canvas = &manager->gameObject();
    // Subscribed before the panel is checked; this is fine without a panel because
    // CheatsPanelToggle tests for one itself.
    listening += SignalBus::Get<SignalOpenCheatPanel>().AddListener(this, &Cheats::CheatsPanelToggle);
    CheatsPanelComponent* panel = CheatsPanel.Get();
    if (!panel) return;
    panel->gameObject().SetActive(false);
    // Sets the label from the current player data, so it is right before the first click on the
    // button.
    ShowAds();
    Wire(panel->CheatsSwitcherButton, this, &Cheats::CheatsSwitcher);
    Wire(panel->RestartButton, this, &Cheats::Restart);
    Wire(panel->ResetGameButton, this, &Cheats::ResetGame);
    Wire(panel->MoneyButton, this, &Cheats::Money);
    Wire(panel->ExpButton, this, &Cheats::Exp);
    Wire(panel->GameSpeedButton, this, &Cheats::GameSpeed);
    Wire(panel->NoAdsButton, this, &Cheats::NoAds);
    Wire(panel->SaveButton, this, &Cheats::Save);
    Wire(panel->SaveReplayButton, this, &Cheats::SaveReplay);
}

void Cheats::RemoveTestersTools() {
    engine::Engine& e = engine::Engine::Get();
    for (DebugConsoleOpener* opener : e.FindObjectsOfType<DebugConsoleOpener>(true)) {
        // The list belongs to the opener, so the objects in it are destroyed before the opener's
        // own object.
        for (const auto& o : opener->CheatsObjects)
            if (o) e.Destroy(o.Get());
        e.Destroy(&opener->gameObject());
    }
    for (CheatsPanelComponent* panel : e.FindObjectsOfType<CheatsPanelComponent>(true)) e.Destroy(&panel->gameObject());
    for (engine::ui::NumberPad* pad : e.FindObjectsOfType<engine::ui::NumberPad>(true)) e.Destroy(&pad->gameObject());
}

void Cheats::CheatsPanelToggle(bool status) {
    if (CheatsPanel) CheatsPanel->gameObject().SetActive(status);
}

void Cheats::Restart() { Bootstrap::Instance()->GameRestart(0); }

void Cheats::ResetGame() {
    engine::Engine& e = engine::Engine::Get();
    e.preferences().Wipe();
    e.Quit();
}

void Cheats::Money() { player->money += 10000; }

void Cheats::Exp() { player->exp += 10000; }

void Cheats::GameSpeed() {
    CurGameSpeedIndex += 1;
    // With the three entries present, the index runs 1, 2, 3 and the key 1, 2, 0: speed 2, then
    // 0.3, then the starting scale. Keys must stay consecutive from 0, because the map's
    // operator[] would insert a missing one with speed 0 and freeze game time.
    const int key = CurGameSpeedIndex % static_cast<int>(gameSpeeds.size());
    engine::Engine& e = engine::Engine::Get();
    e.time().timeScale = gameSpeeds[key];
    if (CheatsPanel && CheatsPanel->GameFastSpeedText)
        CheatsPanel->GameFastSpeedText->text = NumberText::General(e.time().timeScale) + "x";
}

void Cheats::NoAds() {
    player->Ads = !player->Ads;
    ShowAds();
}

// Shared by PreStart and NoAds so the label follows the flag: "ADS ON" means player->Ads is true.
void Cheats::ShowAds() {
    if (CheatsPanel && CheatsPanel->NoAdsButtonText)
        CheatsPanel->NoAdsButtonText->text = std::string("ADS ") + (player->Ads ? "ON" : "OFF");
}

// Writes nothing itself; the saving is left to the listeners of EventSave.
void Cheats::Save() { Bootstrap::Instance()->EventSave.Invoke(); }

void Cheats::SaveReplay() {
    engine::Engine& e = engine::Engine::Get();
    const engine::InputRecorder& recorder = engine::GetInput().recorder();
    if (!recorder.recording()) {
        engine::log::Warning("cheats: nothing is being recorded, so there is no replay to save");
        return;
    }
    std::string stamp = engine::IsoUtc(engine::WallClock::Of(e).UtcMillis());
    // Windows does not allow colons in file names, so a time such as 10:20:30 becomes 10-20-30.
    std::replace(stamp.begin(), stamp.end(), ':', '-');
    const std::filesystem::path file = e.preferences().file().parent_path() / ("replay-" + stamp + ".txt");
    // Binary mode keeps the line ends as the recorder wrote them on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << recorder.Text();
    // Closing flushes the buffer, so the check below also catches a write that fails only at the
    // end, besides a file that could not be opened.
    out.close();
    if (!out) engine::log::Error("cheats: cannot write the replay to " + file.string());
    else engine::log::Info("cheats: replay of " + std::to_string(recorder.frames()) + " frames saved to " + file.string());
}

void Cheats::CheatsSwitcher() {
    CheatsHided = !CheatsHided;
    CheatsPanelComponent* panel = CheatsPanel.Get();
    if (!panel) return;
    const auto& children = panel->transform().children();
    // Starts at 1 to leave the first child visible. Collapsing works by scale, so the children
    // stay active; expanding sets each scale to 1, whatever it was before.
    for (size_t i = 1; i < children.size(); ++i)
        children[i]->SetLocalScale(CheatsHided ? engine::Vector3(0, 0, 0) : engine::Vector3(1, 1, 1));
    // The label turns fully transparent while collapsed and yellow again when expanded.
    if (panel->CheatsSwitcherButton)
        if (auto* label = panel->CheatsSwitcherButton->gameObject().GetComponentInChildren<engine::ui::Text>())
            label->color = CheatsHided ? engine::Color{1, 1, 1, 0} : engine::Color{1, 0.92f, 0.016f, 1};
}

void Cheats::Attack(int num) {
    PlayerComponent* hero = game ? game->Player.Get() : nullptr;
    // The number becomes part of the trigger's name, so Attack(2) fires "Attack 2". Without a
    // game, hero or animator nothing happens.
    if (engine::Animator* anim = hero ? hero->Anim.Get() : nullptr) anim->SetTrigger("Attack " + std::to_string(num));
}

void Cheats::Update() {
    // PreStart removes the tools' scene objects but not this system, so the keys need their own
    // check.
    if (!kTestersTools) return;
    const engine::Input& input = engine::GetInput();
    if (input.GetKeyDown(engine::KeyCode::Alpha1)) Attack(1);
    if (input.GetKeyDown(engine::KeyCode::Alpha2)) Attack(2);
    if (input.GetKeyDown(engine::KeyCode::Alpha3)) Attack(3);
    if (input.GetKeyDown(engine::KeyCode::Alpha0) && Canvas) Canvas->SetActive(!Canvas->activeSelf());
}

// The two transient references are looked up again by PreStart in each run.
SG_SYSTEM(Cheats, GameSystem) {
    SG_FIELD(CheatsPanel, engine::kFieldTransient);
    SG_FIELD(UITargetsClicked);
    SG_FIELD(Canvas, engine::kFieldTransient);
    SG_FIELD(CheatsHided);
    SG_FIELD(CurGameSpeedIndex);
}

SG_TYPE(CheatsPanelComponent, engine::Component) {
    SG_FIELD(GameFastSpeedText);
    SG_FIELD(NoAdsButtonText);
    SG_FIELD(CheatsSwitcherButton);
    SG_FIELD(RestartButton);
    SG_FIELD(ResetGameButton);
    SG_FIELD(MoneyButton);
    SG_FIELD(ExpButton);
    SG_FIELD(GameSpeedButton);
    SG_FIELD(NoAdsButton);
    SG_FIELD(SaveButton);
    SG_FIELD(SaveReplayButton);
}

}  // namespace Vornel
