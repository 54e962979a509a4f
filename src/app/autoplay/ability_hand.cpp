#include "app/autoplay/ability_hand.h"

#include "app/autoplay/pointer_hand.h"
#include "app/autoplay/route.h"

#include <algorithm>

namespace app {

namespace {

constexpr float kSlamReach = 3.5f;
constexpr float kVortexReach = 2.2f;
constexpr float kBossMargin = 0.6f;  // a boss's body is wider
constexpr int kFightTapFrames = 20;
constexpr int kLiftFrames = 3;

// Ready: shown, tappable, and its cool-down shade gone.
bool Ready(const Vornel::ButtonView* button) { return button && button->interactable && !button->coolingDown; }

}  // namespace

bool AbilityHand::Act(engine::Input& input, PointerHand& hand, const Vornel::GameView& view) {
    // A tap's press and release take two frames; a drag begun at once would merge with them.
    if (liftFrames_ > 0) {
        --liftFrames_;
        return true;
    }
    if (Choose(input, hand, view)) return true;
    if (coolFrames_ > 0) {
        --coolFrames_;
        return false;
    }
    return Fire(input, hand, view);
}

bool AbilityHand::Choose(engine::Input& input, PointerHand& hand, const Vornel::GameView& view) {
    const Vornel::AbilityChoice choice = view.screens.abilityChoice;
    if (choice == Vornel::AbilityChoice::none) return false;
    if (choice == Vornel::AbilityChoice::rolling) {  // the reels still roll: taps would be ignored
        hand.Release(input);
        return true;
    }
    const Vornel::RecordView& record = view.record;
    const struct {
        const char* name;
        int level;
    } preference[] = {{"stamp", record.stampLevel}, {"aura", record.slowAuraLevel}, {"crit", record.critLevel},
                      {"vortex", record.vortexLevel}, {"dodge", record.dodgeLevel}};
    // First an ability not yet had (a first level changes a fight more than a further one), then
    // the fixed order.
    for (const bool newOnly : {true, false}) {
        for (const auto& p : preference) {
            if (newOnly && p.level > 0) continue;
            const Vornel::ButtonView* card = view.Button(Vornel::ButtonKind::abilityCard, p.name);
            if (!card || !card->interactable) continue;
            hand.Tap(input, card->centre());
            liftFrames_ = kLiftFrames;
            choices_.emplace_back(p.name);
            return true;
        }
    }
    return true;  // nothing to tap yet: keep still rather than walk under the veil
}

bool AbilityHand::Fire(engine::Input& input, PointerHand& hand, const Vornel::GameView& view) {
    if (!view.hero.present || view.hero.dead) return false;
    const Vornel::ButtonView* stamp = view.Button(Vornel::ButtonKind::ability, "stamp");
    const Vornel::ButtonView* vortex = view.Button(Vornel::ButtonKind::ability, "vortex");
    const bool stampReady = Ready(stamp), vortexReady = Ready(vortex);
    if (!stampReady && !vortexReady) return false;  // nothing to fire: the crowd need not be counted
    const engine::Vector3 at = view.hero.position;
    int nearSlam = 0, nearVortex = 0;
    for (const Vornel::EnemyView& enemy : view.enemies) {
        const float d = FlatDistance(enemy.position, at) - (enemy.boss ? kBossMargin : 0);
        const int weight = enemy.boss ? 2 : 1;  // one boss is worth a blow on its own
        if (d < kSlamReach) nearSlam += weight;
        if (d < kVortexReach) nearVortex += weight;
    }
    const struct {
        bool ready;
        int near;
        const Vornel::ButtonView* button;
    } options[] = {{stampReady, nearSlam, stamp}, {vortexReady, nearVortex, vortex}};
    for (const auto& o : options) {
        if (!o.ready || o.near < 2) continue;
        hand.Tap(input, o.button->centre());
        liftFrames_ = kLiftFrames;
        coolFrames_ = kFightTapFrames;
        return true;
    }
    return false;
}

}  // namespace app
