#pragma once
// The autoplay bot: after every frame it looks at what a player could see (the hero and its health,
// the enemies and their bars, the gates and locations, open screens) and queues the next touches
// for the coming frame through the primary pointer. It never writes game state. Everything it
// decides comes from the game's state and its own counters, so a seeded run repeats frame for frame.
#include "app/autoplay/ability_hand.h"
#include "app/autoplay/farm_choice.h"
#include "app/autoplay/menu_visits.h"
#include "app/autoplay/pointer_hand.h"
#include "app/autoplay/progress_watch.h"
#include "app/autoplay/rescue_errands.h"
#include "app/autoplay/world_goals.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

#include <cstdio>
#include <vector>

namespace engine {
class Engine;
class Input;
}  // namespace engine

namespace Vornel {
class Bootstrap;
class EnemyComponent;
class GameData;
class LevelComponent;
class LocationComponent;
class PlayerData;
}  // namespace Vornel

namespace app {

class AutoplayBot {
public:
    // `progress` receives one line per game minute; null for none.
    explicit AutoplayBot(std::FILE* progress);

    void AfterFrame(engine::Engine& engine);
    // The last progress line, as the run ends.
    void Finish(engine::Engine& engine);
    int deaths() const { return deaths_; }

private:
    // A scene (re)load: the finger lifted, since the new joystick never saw it go down, and the
    // errands of the last run forgotten.
    void NewRun(engine::Input& input);
    bool TapOpenScreen(engine::Input& input);
    void Play(engine::Input& input, Vornel::GameData& game, Vornel::PlayerData& record);
    void Fight(engine::Input& input, const Vornel::LocationComponent& location, const Vornel::EnemyComponent& enemy);
    void Walk(engine::Input& input, engine::Vector3 point);
    void Steer(engine::Input& input, engine::Vector3 worldDirection);
    void Report(double seconds, const Vornel::GameData* game, const Vornel::PlayerData* record);
    void PrintLine(const char* tag, double seconds, const Vornel::GameData* game, const Vornel::PlayerData* record);

    std::FILE* progress_;
    PointerHand hand_;
    AbilityHand abilities_;
    RescueErrands errands_;
    WorldGoals world_;
    FarmChoice farm_;
    ProgressWatch watch_;
    MenuVisits menus_{progress_};
    engine::Ref<Vornel::Bootstrap> run_;
    engine::Ref<Vornel::LevelComponent> level_;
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
