/*
 * Plays the hero's abilities by tapping their buttons, one step per call of Act. Act first sits
 * out the frames that belong to the last tap, then lets a level-up choice take over, and only then
 * looks for a blow worth striking in a fight. Both kinds of tap set liftFrames_, but only a fight
 * tap also sets coolFrames_. A true result makes the bot skip steering for that frame, so a tap is
 * not mixed with a drag.
 */
#include "app/autoplay/ability_hand.h"

#include "app/autoplay/pointer_hand.h"
#include "app/autoplay/scene_lookup.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "level/enemy_component.h"
#include "level/level_component.h"
#include "player/player_component.h"
#include "progression/abilities_screen.h"
#include "progression/abilities_upgrade_screen.h"
#include "progression/upgrade_button.h"

#include <algorithm>

namespace app {

namespace {

constexpr float kSlamReach = 3.5f;
constexpr float kVortexReach = 2.2f;
constexpr float kBossMargin = 0.6f;  // a boss's body is wider
constexpr int kFightTapFrames = 20;
constexpr int kLiftFrames = 3;

float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
    return engine::Magnitude(engine::Vector3(a.x - b.x, 0, a.z - b.z));
}

void TapOn(engine::Input& input, PointerHand& hand, const engine::ui::RectTransform& rect) {
    const engine::ui::UiRect r = rect.ScreenRect();
    hand.Tap(input, (r.min + r.max) * 0.5f);
}

// Ready: shown, tappable, and its cool-down shade gone.
bool Ready(const engine::Ref<engine::ui::Button>& button, const engine::Ref<engine::ui::Image>& shade) {
    // A missing shade counts as no cool-down, while a missing button is never ready, so Fire can
    // dereference the button of a ready option.
    return button && button->IsInteractable() && (!shade || shade->fillAmount <= 0);
}

}  // namespace

bool AbilityHand::Act(engine::Input& input, PointerHand& hand, const Vornel::GameData& game,
                      const Vornel::PlayerData& record) {
    // A tap's press and release take two frames; a drag begun at once would merge with them.
    if (liftFrames_ > 0) {
        --liftFrames_;
        return true;
    }
    if (Choose(input, hand, record)) return true;
    // This wait returns false, so the bot can go on steering meanwhile. After a fight tap 3 lift
    // frames and then 20 of these pass, so the next fight tap comes 24 calls later at the
    // earliest. The count stands still while an upgrade choice is on screen, as Choose returns
    // first.
    if (coolFrames_ > 0) {
        --coolFrames_;
        return false;
    }
    return Fire(input, hand, game);
}

bool AbilityHand::Choose(engine::Input& input, PointerHand& hand, const Vornel::PlayerData& record) {
    const Vornel::AbilitiesUpgradeScreen* screen = SceneOne<Vornel::AbilitiesUpgradeScreen>();
    if (!screen || !screen->Shown() || !screen->opened) return false;
    if (screen->work) {  // the reels still roll: taps would be ignored
        // A steering drag may still be held from before the screen opened, so it is let go while
        // the bot waits.
        hand.Release(input);
        return true;
    }
    const struct {
        const engine::Ref<Vornel::UpgradeButton>& card;
        const char* name;
        int level;
    } preference[] = {{screen->stamp, "stamp", record.stampLevel}, {screen->aura, "aura", record.slowAuraLevel},
                      {screen->crit, "crit", record.critLevel}, {screen->vortex, "vortex", record.vortexLevel},
                      {screen->dodge, "dodge", record.dodgeLevel}};
    const auto& offered = screen->Offered();
    // First an ability not yet had (a first level changes a fight more than a further one), then
    // the fixed order.
    for (const bool newOnly : {true, false}) {
        for (const auto& p : preference) {
            // With stamp at level 2 and aura at 0, both offered, the first pass skips stamp and
            // takes aura; with both above 0 the second pass takes stamp.
            if (newOnly && p.level > 0) continue;
            if (!p.card || std::find(offered.begin(), offered.end(), p.card) == offered.end()) continue;
            const engine::ui::RectTransform* rect = p.card->rect.Get();
            if (!rect || !p.card->button || !p.card->button->IsInteractable()) continue;
            TapOn(input, hand, *rect);
            liftFrames_ = kLiftFrames;
            choices_.emplace_back(p.name);
            return true;
        }
    }
    return true;  // nothing to tap yet: keep still rather than walk under the veil
}

bool AbilityHand::Fire(engine::Input& input, PointerHand& hand, const Vornel::GameData& game) {
    const Vornel::AbilitiesScreen* screen = ActiveSceneOne<Vornel::AbilitiesScreen>();
    const Vornel::LevelComponent* level = game.level.Get();
    const Vornel::PlayerComponent* hero = game.Player.Get();
    if (!screen || !level || !hero || game.dead) return false;
    const bool stampReady = Ready(screen->stampButton, screen->stampReload);
    const bool vortexReady = Ready(screen->vortexButton, screen->vortexReload);
    if (!stampReady && !vortexReady) return false;  // nothing to fire: the crowd need not be counted
    const engine::Vector3 at = hero->transform().position();
    int nearSlam = 0, nearVortex = 0;
    for (const auto& ref : level->allEnemies) {
        const Vornel::EnemyComponent* enemy = ref.Get();
        if (!enemy || enemy->health <= 0 || !enemy->gameObject().activeInHierarchy()) continue;
        // A boss 4.0 away counts as 3.4 and so lies within the slam's 3.5, while an ordinary enemy
        // at 4.0 does not.
        const float d = FlatDistance(enemy->transform().position(), at) - (enemy->IsBoss() ? kBossMargin : 0);
        const int weight = enemy->IsBoss() ? 2 : 1;  // one boss is worth a blow on its own
        if (d < kSlamReach) nearSlam += weight;
        if (d < kVortexReach) nearVortex += weight;
    }
    const struct {
        bool ready;
        int near;
        const engine::Ref<engine::ui::Button>& button;
    } options[] = {{stampReady, nearSlam, screen->stampButton}, {vortexReady, nearVortex, screen->vortexButton}};
    for (const auto& o : options) {
        // Slam is listed first, so it goes first when both qualify and vortex waits out the
        // cool-down. One ordinary enemy weighs 1 and is not enough.
        if (!o.ready || o.near < 2) continue;
        const auto* rect = o.button->GetComponent<engine::ui::RectTransform>();
        if (!rect) continue;
        TapOn(input, hand, *rect);
        liftFrames_ = kLiftFrames;
        coolFrames_ = kFightTapFrames;
        return true;
    }
    return false;
}

}  // namespace app
