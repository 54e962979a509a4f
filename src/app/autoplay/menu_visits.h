#pragma once
// The bot looks into the HUD's two menus now and then, as a player would, one tap at a time and
// only while nothing threatens the hero: the goals screen whenever its badge shows something to
// collect (and every few minutes anyway), where it collects every complete row on each panel and a
// ready daily gift before it closes the screen; and once, early in a run, the settings panel, where
// it switches the sound off and on again. Each visit writes a progress line of what it saw change.
#include "engine/core/object.h"

#include <cstdio>
#include <string>

namespace engine {
class Input;
}

namespace Vornel {
class AchievementScreen;
class GameData;
class GameSettings;
class PlayerData;
}  // namespace Vornel

namespace app {

class PointerHand;

class MenuVisits {
public:
    explicit MenuVisits(std::FILE* progress) : progress_(progress) {}

    // Taps the next step of a visit, starting one when it is time and the hero is out of any fight.
    // True while a visit is under way: the caller leaves the pointer to it and waits a little.
    bool Act(engine::Input& input, PointerHand& hand, const Vornel::GameData& game, const Vornel::PlayerData& record,
             double seconds);

private:
    enum class Visit { None, Goals, Settings };
    bool Calm(const Vornel::GameData& game) const;
    bool Goals(engine::Input& input, PointerHand& hand, Vornel::AchievementScreen& screen, double seconds);
    bool Settings(engine::Input& input, PointerHand& hand, Vornel::GameSettings& settings,
                  const Vornel::PlayerData& record, double seconds);
    void Line(double seconds, const char* what, const std::string& detail);

    std::FILE* progress_;
    Visit visit_ = Visit::None;
    int step_ = 0;
    int taps_ = 0;  // in this visit: one that cannot finish gives up
    double lastGoals_ = 0;
    bool settingsDone_ = false;
    engine::Ref<Vornel::AchievementScreen> screen_;
    engine::Ref<Vornel::GameSettings> settings_;
};

}  // namespace app
