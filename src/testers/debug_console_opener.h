#pragma once
// The hidden element that opens the cheat panel: held continuously for `secsToOpen` seconds it opens
// the on-screen number pad; the access code (from the debug settings asset) unlocks the panel for
// the rest of the run, and each later press on the element toggles it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/number_pad.h"
#include "testers/debug_config.h"

#include <string>
#include <vector>

namespace Vornel {

class DebugConsoleOpener final : public engine::Component {
public:
    std::string password;  // read from `settings` at start
    int secsToOpen = 8;
    std::vector<engine::Ref<engine::GameObject>> CheatsObjects;
    bool Closeable = true;
    engine::Ref<engine::ui::NumberPad> keyboard;
    float timer = 0;
    bool cheatsOpened = false;
    bool cheatsUnlocked = false;
    bool touched = false;
    engine::Ref<DebugConfig> settings;

    void Start() override;
    void Update() override;
    void OnPointerDown();
    void OnPointerUp() { touched = false; }

private:
    bool PointerOnMe() const;
    void ShowObjects();
};

}  // namespace Vornel
