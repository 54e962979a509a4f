#pragma once
// The bot looks into the HUD's two menus now and then, as a player would, one tap at a time and
// only while nothing threatens the hero: the goals screen whenever its badge shows something to
// collect (and every few minutes anyway), where it collects every complete row on each panel and a
// ready daily gift before it closes the screen; and once, early in a run, the settings panel, where
// it switches the sound off and on again. Each visit writes a progress line of what it saw change.
#include "framework/game_view.h"

#include <cstdio>
#include <string>

namespace engine {
class Input;
}

namespace app {

class PointerHand;

class MenuVisits {
public:
    explicit MenuVisits(std::FILE* progress) : progress_(progress) {}

    // Taps the next step of a visit, starting one when it is time and the hero is out of any fight.
    // True while a visit is under way: the caller leaves the pointer to it and waits a little.
    bool Act(engine::Input& input, PointerHand& hand, const Vornel::GameView& view);

private:
    enum class Visit { None, Goals, Settings };
    static bool Calm(const Vornel::GameView& view);
    bool Goals(engine::Input& input, PointerHand& hand, const Vornel::GameView& view);
    bool Settings(engine::Input& input, PointerHand& hand, const Vornel::GameView& view);
    void Line(double seconds, const char* what, const std::string& detail);

    std::FILE* progress_;
    Visit visit_ = Visit::None;
    int step_ = 0;
    int taps_ = 0;  // in this visit: one that cannot finish gives up
    double lastGoals_ = 0;
    bool settingsDone_ = false;
};

}  // namespace app
