#include "app/autoplay/autoplay_bot.h"

#include "app/autoplay/mission_reward.h"
#include "app/autoplay/route.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// Health share below which the hero walks out to heal; leaving a location restores it (and wakes
// the location's dead again), so it is a last resort.
constexpr float kLowHealth = 0.3f;
// A boss strikes only a hero inside its reach (about 2 units), while the hero's strikes reach
// 2.5: keeping to that band wins the fight. Skeletons' reach and the hero's nearly coincide, so
// they are fought standing.
constexpr float kBossKeepAway = 2.2f;
constexpr float kBossCloseIn = 4.0f;
// The hero forgets an enemy that was struck at from beyond its reach until it has left the strike
// volume (2.5) and come back. A boss bar that stopped falling means that: step out and in again.
constexpr int kBossUnhurtFrames = 150;
constexpr float kBossStepOut = 3.2f;
constexpr float kBackAwaySlant = 70;
constexpr float kSkeletonStand = 1.8f;
constexpr float kWaypointReached = 1.0f;
constexpr int kProbeFrames = 45;
constexpr float kStuckDistance = 0.4f;
constexpr int kDetourFrames = 40;
constexpr int kTapWaitFrames = 30;
// The bot acts at most this often (real seconds): its waits, probes and patience are counted in
// these steps. A window drawing 250 frames a second otherwise cut every one of them to a quarter:
// the hero left a shop's zone before its screen could open, for ever.
constexpr double kThinkStep = 1.0 / 60;

engine::Vector3 TurnedBy(engine::Vector3 v, float degrees) {
    return engine::AngleAxis(degrees, engine::vec3::up) * v;
}

// The farthest location the hero may enter: the frontier of the run.
const Vornel::LocationView* Frontier(const Vornel::GameView& view) {
    const Vornel::LocationView* frontier = nullptr;
    for (const Vornel::LocationView& location : view.locations)
        if (location.open) frontier = &location;
    return frontier;
}

// The nearest living skeleton, else the boss once it is the last one standing.
const Vornel::EnemyView* NextEnemy(const Vornel::LocationView& location, engine::Vector3 hero) {
    const Vornel::EnemyView* best = nullptr;
    float bestDistance = 0;
    for (const Vornel::EnemyView& enemy : location.enemies) {
        if (enemy.boss) continue;
        const float d = FlatDistance(enemy.position, hero);
        if (!best || d < bestDistance) best = &enemy, bestDistance = d;
    }
    if (best) return best;
    return location.boss ? &*location.boss : nullptr;
}

}  // namespace

AutoplayBot::AutoplayBot(std::FILE* progress)
    : progress_(progress), hand_({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.3f}) {}

void AutoplayBot::AfterFrame(const Vornel::GameView& view, engine::Input* input) {
    Report(view);
    if (!input || !view.running) return;
    if (run_ != view.run) NewRun(*input), run_ = view.run;

    // Milestones get a line of their own, for the balance runner.
    const Vornel::RecordView& record = view.record;
    if (souls_ >= 0 && record.soulsInAltar > souls_) PrintLine("soul", view);
    if (stage_ >= 0 && record.stage > stage_) PrintLine("stage", view);
    switch (watch_.Step(record)) {
        case ProgressWatch::Event::level: PrintLine("level", view); break;
        case ProgressWatch::Event::bought: PrintLine("bought", view); break;
        case ProgressWatch::Event::none: break;
    }
    watch_.WatchBoss(progress_, view);
    souls_ = record.soulsInAltar;
    stage_ = record.stage;
    if (view.hero.dead && !wasDead_) ++deaths_;
    wasDead_ = view.hero.dead;
    sinceThought_ += view.unscaledDelta;
    if (sinceThought_ + 1e-6 < kThinkStep) return;
    sinceThought_ = std::min(sinceThought_ - kThinkStep, kThinkStep);
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (menus_.Act(*input, hand_, view)) {
        waitFrames_ = kTapWaitFrames;
        return;
    }
    if (abilities_.Act(*input, hand_, view)) return;
    if (TapOpenScreen(*input, view)) return;
    if (TapMissionReward(*input, hand_, view)) {
        waitFrames_ = kTapWaitFrames;
        return;
    }
    if (view.hero.dead || !view.hero.present) {
        hand_.Release(*input);
        return;
    }
    steered_ = false;
    Play(*input, view);
    if (!steered_) hand_.Release(*input);
}

void AutoplayBot::NewRun(engine::Input& input) {
    hand_.Release(input);
    watch_.Reset();
    errands_ = RescueErrands{};
    farm_ = FarmChoice{};
    world_ = WorldGoals{};
    route_.clear();
    routeFor_ = -1;
    leaving_ = false;
    steppingOut_ = false;
    unhurtFrames_ = 0;
    detourFrames_ = 0;
}

bool AutoplayBot::TapOpenScreen(engine::Input& input, const Vornel::GameView& view) {
    for (const Vornel::ButtonView& button : view.buttons) {
        if (button.kind != Vornel::ButtonKind::screen || !button.interactable) continue;
        hand_.Tap(input, button.centre());
        waitFrames_ = kTapWaitFrames;
        return true;
    }
    return false;
}

void AutoplayBot::Play(engine::Input& input, const Vornel::GameView& view) {
    const Vornel::LocationView* frontier = Frontier(view);
    if (!frontier) return;
    const Vornel::LocationView* target = &farm_.Target(view, *frontier);
    hero_ = Flat(view.hero.position);
    const Vornel::LocationView* at = view.Location(view.hero.location);
    const bool inTarget = at && at->number == target->number;

    const float health = view.hero.healthShare();
    const Vornel::EnemyView* enemy = inTarget ? NextEnemy(*target, hero_) : nullptr;
    const RescueErrands::Step errand = errands_.Next(view, hero_, at, inTarget && !enemy);
    if (errand.kind == RescueErrands::Step::Tap) {
        hand_.Tap(input, errand.tap);
        waitFrames_ = kTapWaitFrames;
        return;
    }
    if (errand.kind == RescueErrands::Step::Walk) return Walk(input, errand.point);
    // Out of every location the walk out is over, whoever led the hero the last steps.
    if (!at) leaving_ = false;
    if (const auto goal = world_.Goal(view, hero_, at, *target)) return Walk(input, *goal);
    // Out to heal when hurt, and out when the location is cleared: leaving wakes its dead, so
    // the hero can go on earning.
    // A boss nearer its end than the hero is fought out: walking away would raise it whole again.
    const bool pressOn = enemy && enemy->boss && enemy->maxHealth > 0 && enemy->health / enemy->maxHealth < health;
    const bool atFrontier = at && at->number == frontier->number;
    if (atFrontier && !leaving_ && health < kLowHealth && !pressOn) farm_.Retreated(view.record);
    if (at && ((health < kLowHealth && !pressOn) || (inTarget && !enemy))) leaving_ = true;
    if (leaving_) return Walk(input, OutsidePoint(*at));
    if (!inTarget) {
        if (routeFor_ != target->number) route_ = RouteInto(*target), routeFor_ = target->number;
        while (!route_.empty() && FlatDistance(route_.front(), hero_) < kWaypointReached) route_.erase(route_.begin());
        if (!route_.empty()) return Walk(input, route_.front());
        // Walked the whole way and still outside: try again from the corridor.
        routeFor_ = -1;
        return;
    }
    routeFor_ = -1;
    if (enemy) Fight(input, *target, *enemy);
}

void AutoplayBot::Fight(engine::Input& input, const Vornel::LocationView& location, const Vornel::EnemyView& enemy) {
    const engine::Vector3 to = Flat(enemy.position) - hero_;
    const float d = engine::Magnitude(to);
    if (!enemy.boss) {
        if (d > kSkeletonStand) Walk(input, Flat(enemy.position));
        return;
    }
    if (enemy.health < bossHealth_) unhurtFrames_ = 0;
    bossHealth_ = enemy.health;
    if (++unhurtFrames_ > kBossUnhurtFrames) steppingOut_ = true;
    if (steppingOut_ && d > kBossStepOut) steppingOut_ = false, unhurtFrames_ = 0;
    if (!steppingOut_) {
        // A boss that stopped short of the band is fetched: waiting for it would wait for ever.
        const bool stalled = unhurtFrames_ > kBossUnhurtFrames / 2 && d > kBossStepOut;
        if (d > kBossCloseIn || ((!enemy.angry || stalled) && d > kBossKeepAway))
            return Walk(input, Flat(enemy.position));
        if (d >= kBossKeepAway) return;  // in the band: the hero strikes, the boss cannot
    }
    // Back away on a slant, to the side that keeps the arena's centre ahead and the walls away.
    const engine::Vector3 away = d > 0 ? -to / d : engine::Vector3(-1, 0, 0);
    const engine::Vector3 centre = Flat(location.centre);
    const engine::Vector3 left = TurnedBy(away, kBackAwaySlant), right = TurnedBy(away, -kBackAwaySlant);
    const bool goLeft = FlatDistance(hero_ + left * 3.0f, centre) <= FlatDistance(hero_ + right * 3.0f, centre);
    Steer(input, goLeft ? left : right);
}

void AutoplayBot::Walk(engine::Input& input, engine::Vector3 point) {
    engine::Vector3 to = Flat(point) - hero_;
    if (engine::Magnitude(to) < 1e-3f) return;
    to = engine::Normalized(to);
    if (++probeFrames_ >= kProbeFrames) {
        if (FlatDistance(probeAt_, hero_) < kStuckDistance && detourFrames_ == 0) {
            detourFrames_ = kDetourFrames;
            ++detours_;
        }
        probeAt_ = hero_;
        probeFrames_ = 0;
    }
    if (detourFrames_ > 0) {
        --detourFrames_;
        to = TurnedBy(to, detours_ % 2 ? 80.0f : -80.0f);
    }
    Steer(input, to);
}

void AutoplayBot::Steer(engine::Input& input, engine::Vector3 worldDirection) {
    steered_ = true;
    // The drag that moves the hero that way is the direction it takes on screen.
    engine::Vector2 screen{worldDirection.x, worldDirection.z};
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Vector3 a = camera->WorldToScreenPoint(hero_);
        const engine::Vector3 b = camera->WorldToScreenPoint(hero_ + worldDirection);
        if (a.z > 0 && b.z > 0) screen = {b.x - a.x, b.y - a.y};
    }
    if (engine::Magnitude(screen) > 0) hand_.Steer(input, screen);
}

void AutoplayBot::Finish(const Vornel::GameView& view) { PrintLine("end", view); }

void AutoplayBot::Report(const Vornel::GameView& view) {
    if (view.seconds + 1e-9 < nextReportMinute_ * 60.0) return;
    ++nextReportMinute_;
    PrintLine("", view);
}

void AutoplayBot::PrintLine(const char* tag, const Vornel::GameView& view) {
    if (!progress_) return;
    const Vornel::RecordView& record = view.record;  // all nought before a run
    const long long whole = static_cast<long long>(view.seconds + 1e-6);
    std::fprintf(progress_, "autoplay %s%s%lld:%02lld kills %d money %.0f exp %.0f deaths %d location %d souls %d stage %d level %d\n", tag,
                 *tag ? " " : "", whole / 60, whole % 60, record.kills, record.money, record.exp, deaths_,
                 view.hero.location, record.soulsInAltar, record.stage, view.running ? record.level + 1 : 0);
    std::fflush(progress_);
}

}  // namespace app
