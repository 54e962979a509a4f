#pragma once
// The autoplay bot: after every frame it looks at what a player could see, as the game's view gives
// it (the hero and its health, the enemies and their bars, the gates and locations, open screens
// and their buttons), and queues the next touches for the coming frame through the primary pointer.
// It never writes game state. Everything it decides comes from the view and its own counters, so a
// seeded run repeats frame for frame.
#include "app/autoplay/ability_hand.h"
#include "app/autoplay/farm_choice.h"
#include "app/autoplay/menu_visits.h"
#include "app/autoplay/pointer_hand.h"
#include "app/autoplay/progress_watch.h"
#include "app/autoplay/rescue_errands.h"
#include "app/autoplay/world_goals.h"
#include "engine/math/math.h"
#include "framework/game_view.h"

#include <cstdio>
#include <vector>

namespace engine {
class Input;
}  // namespace engine

namespace app {

class AutoplayBot {
public:
    // `progress` receives one line per game minute; null for none.
    explicit AutoplayBot(std::FILE* progress);

    // `input`: where the touches go; null for none (the bot then only watches).
    void AfterFrame(const Vornel::GameView& view, engine::Input* input);
    // The last progress line, as the run ends.
    void Finish(const Vornel::GameView& view);
    int deaths() const { return deaths_; }

private:
    // A scene (re)load: the finger lifted, since the new joystick never saw it go down, and the
    // errands of the last run forgotten.
    void NewRun(engine::Input& input);
    bool TapOpenScreen(engine::Input& input, const Vornel::GameView& view);
    void Play(engine::Input& input, const Vornel::GameView& view);
    void Fight(engine::Input& input, const Vornel::LocationView& location, const Vornel::EnemyView& enemy);
    void Walk(engine::Input& input, engine::Vector3 point);
    void Steer(engine::Input& input, engine::Vector3 worldDirection);
    void Report(const Vornel::GameView& view);
    void PrintLine(const char* tag, const Vornel::GameView& view);

    std::FILE* progress_;
    PointerHand hand_;
    AbilityHand abilities_;
    RescueErrands errands_;
    WorldGoals world_;
    FarmChoice farm_;
    ProgressWatch watch_;
    MenuVisits menus_{progress_};
    int run_ = 0;  // the view's run last played
    engine::Vector3 hero_{0, 0, 0};
    std::vector<engine::Vector3> route_;  // still to walk, nearest first
    int routeFor_ = -1;                    // the location `route_` leads into
    bool leaving_ = false;                 // walking out of the location to heal
    bool wasDead_ = false;
    int deaths_ = 0;
    int waitFrames_ = 0;  // after a tap, as a player looks before touching again
    double sinceThought_ = 0;  // real seconds since the bot last acted
    // Stuck on something while steering: probe from the hero's position now and then, and take a
    // detour to the side for a while when it has not moved.
    engine::Vector3 probeAt_{0, 0, 0};
    int probeFrames_ = 0;
    int detourFrames_ = 0;
    int detours_ = 0;
    bool steered_ = false;
    float bossHealth_ = 0;
    int unhurtFrames_ = 0;
    bool steppingOut_ = false;
    long long nextReportMinute_ = 1;
    int souls_ = -1;  // as last seen, for the milestone lines; -1 before the first frame
    int stage_ = -1;
};

}  // namespace app
