/*
 * Sets up the end-of-run screen once, in OnInit: it connects both buttons to Restart, then shows
 * one panel and hides the other. game->IsVictory is read only there, so the result must be settled
 * before this system is initialised.
 */
#include "framework/finish_panel.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/ui/button.h"
#include "framework/bootstrap.h"
#include "framework/game_data.h"

namespace Vornel {

namespace {
engine::GameObject* FindAnyByName(const std::string& name) {
    engine::GameObject* found = nullptr;
    engine::Engine::Get().ForEachObject(true, [&](engine::GameObject* go) {
        // The walk goes on after a match, so this test keeps the first object when several share
        // the name.
        if (!found && go->name == name) found = go;
    });
    if (!found) Bootstrap::Instance()->FailStartup("FinishPanel: the scene has no object named \"" + name + "\"");
    return found;
}
}  // namespace

void FinishPanel::OnInit() {
    for (const char* name : {"RatryButton", "NextButton"}) {
        engine::GameObject* go = FindAnyByName(name);
        // FindAnyByName has already reported the missing object.
        if (!go) return;
        auto* button = go->GetComponent<engine::ui::Button>();
        if (!button) return Bootstrap::Instance()->FailStartup(std::string("FinishPanel: \"") + name + "\" has no Button");
        // The handler holds a Ref and tests it, so a click after this system is gone does nothing.
        button->onClick += [self = engine::Ref<FinishPanel>(this)] {
            if (self) self->Restart();
        };
    }
    engine::GameObject* win = FindAnyByName("WinPanel");
    engine::GameObject* fail = FindAnyByName("FailPanel");
    if (!win || !fail) return;
    engine::GameObject* shown = game->IsVictory ? win : fail;
    (game->IsVictory ? fail : win)->SetActive(false);
    // The panel's entrance animation plays with the animation controllers; until then it just shows.
    shown->SetActive(true);
}

void FinishPanel::Restart() { Bootstrap::Instance()->GameRestart(0); }

SG_SYSTEM(FinishPanel, GameSystem) {}

}  // namespace Vornel
