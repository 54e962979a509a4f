/*
 * Runs the level's enemies from preparation to payout. OnInit prepares each enemy and gives it a
 * bar and hidden effects, OnUpdate drives the angry ones, and OnLateUpdate decides which bars are
 * seen once the frame's positions are known. Bars wanted in a frame are gathered in crowd_ and
 * labels_, which StackCrowd consumes and empties. Hits, deaths and respawns arrive as signals
 * rather than direct calls.
 */
#include "level/enemies_system.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/physics/collider.h"
#include "engine/ui/keep_clear.h"
#include "engine/ui/rect_transform.h"
#include "feedback/floating_text.h"
#include "feedback/number_text.h"
#include "framework/bootstrap.h"
#include "framework/configs.h"
#include "framework/game_config.h"
#include "framework/game_data.h"
#include "framework/game_sounds.h"
#include "framework/physics_listeners.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "level/enemy_component.h"
#include "level/enemy_damager_component.h"
#include "level/hp_bar.h"
#include "level/level_component.h"
#include "player/player_component.h"
#include "player/screen_point.h"
#include "util/my.h"

namespace Vornel {

void EnemiesSystem::OnInit() {
    listening += SignalBus::Get<SignalEnemyDied>().AddListener(this, &EnemiesSystem::MonsterDied);
    listening += SignalBus::Get<SignalEnemyDamaged>().AddListener(this, &EnemiesSystem::EnemyDamaged);
    listening += SignalBus::Get<SignalplayerChangedLocation>().AddListener(this, &EnemiesSystem::RespawnAll);

    const LevelComponent* level = game->level.Get();
    PlayerComponent* hero = game->Player.Get();
    // Without a level or hero no enemy is prepared, though the listeners above are already in
    // place.
    if (!level || !hero) return;
    const int stage = player->difficulty;
    for (const auto& ref : level->allEnemies) {
        EnemyComponent* enemy = ref.Get();
        if (!enemy) continue;
        enemy->PreStart(hero->gameObject(), *game, *difficulty, stage);
        // Keyed by the game object's id, the key EnemyOf looks up. Until this entry exists,
        // contacts with the enemy resolve to null.
        game->dictTransEnemy[enemy->gameObject().Id()] = enemy;

        const int baseLevel = enemy->data ? enemy->data->level : 0;
        // The cast drops the fraction, so a grown level of 7.9 is shown as 7.
        const int shownLevel =
            static_cast<int>(My::Cost(static_cast<float>(baseLevel), difficulty->enemiesLevelAdd,
                                      difficulty->enemiesLevelMulty, stage));
        if (hpBarPrefab) {
            // The bar is made after the enemy's PreStart, so the health it will show is already
            // scaled. A copy without an HPBar is not listed.
            engine::GameObject* copy = engine::Engine::Get().Instantiate(*hpBarPrefab, enemiesUI.Get());
            if (HPBar* bar = copy ? copy->GetComponent<HPBar>() : nullptr)
                hpBars.emplace_back(bar->PreStart(*enemy, shownLevel));
        }
        // Each enemy owns its copies, so its death or respawn can hide them without touching
        // another enemy's.
        enemy->frostEffect = CopyHidden(frostEffect, *enemy);
        enemy->vortexEffect = CopyHidden(vortexEffect, *enemy);

        // The strike reach is the authored sphere widened by the balance coefficient.
        if (EnemyDamagerComponent* damager = enemy->damager.Get())
            if (TriggerListenerComponent* reach = damager->playerToucher.Get())
                if (auto* sphere = reach->GetComponent<engine::SphereCollider>())
                    sphere->radius *= ab->enemiesAttackRangeCoeff;
    }
}

// Returns null when there is no template or the copy fails; the enemy's code tests these
// references before using them.
engine::GameObject* EnemiesSystem::CopyHidden(const engine::Ref<engine::GameObject>& effect,
                                              EnemyComponent& enemy) {
    if (!effect) return nullptr;
    engine::GameObject* copy = engine::Engine::Get().Instantiate(*effect, &enemy.transform());
    if (!copy) return nullptr;
    copy->SetActive(false);
    // Repeats the template's local offset, which is now measured from the enemy it hangs on.
    copy->transform().SetLocalPosition(effect->transform().localPosition());
    return copy;
}

void EnemiesSystem::OnUpdate() {
    if (const LevelComponent* level = game->level.Get()) {
        for (const auto& ref : level->allEnemies) {
            EnemyComponent* enemy = ref.Get();
            if (!enemy) continue;
            // Set again each frame from health alone, for calm enemies as well as angry ones.
            enemy->SetCollision(enemy->health > 0);
            // While game->dead is set no enemy gets its Upd, so chasing, striking and stun
            // countdowns all pause.
            if (enemy->angry && !game->dead) enemy->Upd();
        }
    }
    auto& texts = game->allTexts;
    // Walks from the back so that an erase shifts only entries already checked.
    for (size_t i = texts.size(); i-- > 0;)
        if (!texts[i]) texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(i));
}

void EnemiesSystem::OnLateUpdate() {
    if (!engine::Presented()) return;  // bars stay parked and models unposed (hp_bar.cpp)
    const engine::Engine& e = engine::Engine::Get();
    // A bar's pivot this far outside the screen leaves no part of it on screen (a bar is a fraction
    // of the screen wide).
    const engine::Vector2 size(static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight()));
    // On a screen 1000 wide, points from -250 to 1250 still count as near it.
    const engine::Vector2 low = size * -0.25f, high = size * 1.25f;
    // One projection is made per frame and shared by all the enemies below.
    const std::optional<engine::ScreenProjection> view = GameProjection(*game);
    auto toScreen = [&](const engine::Vector3& world) {
        // With no projection the negative depth fails inSight, so the living enemies' bars are
        // parked and their models culled.
        return view ? view->ToScreen(world) : engine::Vector3(0, 0, -1);
    };
    auto inSight = [&](const engine::Vector3& screen) {
        return screen.z > 0 && screen.x >= low.x && screen.y >= low.y && screen.x <= high.x && screen.y <= high.y;
    };
    // Bars and enemies lie all over memory: start loading each one's bar, then its enemy, a few
    // bars ahead of the one placed, so the loads overlap.
    constexpr size_t kAhead = 4;
    const size_t count = hpBars.size();
    const HPBar* engaged = nullptr;
    const PlayerComponent* hero = game->Player.Get();
    const engine::Vector3 heroAt = hero ? hero->transform().position() : engine::Vector3(0, 0, 0);
    for (size_t i = 0; i < count; ++i) {
        // Each stage needs what the one before it loaded. Bar 20 has its slot requested at i = 4,
        // its object at 8, its enemy's slot at 12 and the enemy itself at 16. These requests only
        // affect speed, not which bars are shown.
        if (i + 4 * kAhead < count) engine::objects::PrefetchSlot(hpBars[i + 4 * kAhead].Id());
        if (i + 3 * kAhead < count) engine::objects::PrefetchObject(hpBars[i + 3 * kAhead].Id());
        if (i + 2 * kAhead < count)
            if (const HPBar* ahead = hpBars[i + 2 * kAhead].Get()) engine::objects::PrefetchSlot(ahead->enemy.Id());
        if (i + kAhead < count)
            if (const HPBar* ahead = hpBars[i + kAhead].Get()) engine::objects::PrefetchObject(ahead->enemy.Id());
        HPBar* bar = hpBars[i].Get();
        const EnemyComponent* enemy = bar ? bar->enemy.Get() : nullptr;
        if (!enemy) continue;
        engine::Animator* anim = enemy->anim.Get();
        if (!bar->Alive()) {  // a dead enemy's bar is hidden; its fall is posed wherever it lies
            if (anim) anim->SetCulled(false);
            continue;
        }
        const engine::Vector3 feet = enemy->transform().position();
        // The bar's point is 3.5 units above the feet, or 5 for a boss.
        const engine::Vector3 screen = toScreen(feet + engine::Vector3(0, enemy->IsBoss() ? 5.0f : 3.5f, 0));
        const bool seen = inSight(screen);
        // Calm means not angry and at full health, so an enemy that has lost health gets a bar
        // even before it turns angry.
        const bool calm = !enemy->angry && enemy->health >= enemy->maxHealth;
        // Without a bossBar an angry boss falls back to the crowd and competes for a place like
        // the others.
        const bool onTop = enemy->IsBoss() && enemy->angry && bossBar;
        // The first angry boss in hpBars order takes the top bar.
        if (onTop && !engaged) engaged = bar;
        if (seen) bar->PlaceAt(screen);
        if (seen && !calm && !onTop) {
            // The nearest first; a bar shown already keeps its place against one barely nearer.
            const float rank = glm::distance(feet, heroAt) * (bar->gameObject().activeSelf() ? 0.7f : 1.0f);
            // The lower rank wins. A shown bar 10 away ranks 7, so it holds its place against a
            // hidden one 8 away but yields to one 6 away. This list and labels_ must grow
            // together, because StackCrowd matches them by index.
            crowd_.push_back({bar, {screen.x, screen.y}});
            labels_.push_back({bar->FootprintAt(crowd_.back().at), rank});
        } else {
            bar->SetParked(true);
        }
        // The model is not posed while neither its bar nor its feet are near the screen.
        if (anim) anim->SetCulled(!seen && !inSight(toScreen(feet)));
    }
    // Runs after the loop because the choice needs every wanted bar of the frame; the bars in the
    // crowd are parked or shown only here.
    StackCrowd();
    ShowBossBar(engaged);
}

// Hands the labels and the reserved areas to StackLabels and applies its answer bar by bar: no
// value parks the bar, and a number is added to its height on screen.
void EnemiesSystem::StackCrowd() {
    std::vector<engine::ui::UiRect> reserved = engine::ui::KeepClearRects(engine::Engine::Get());
    // The hero's bar is reserved only while it is actually visible.
    if (HPBar* hero = heroBar.Get(); hero && hero->gameObject().activeInHierarchy() && hero->rect)
        reserved.push_back(hero->FootprintAt(hero->rect->ScreenPosition()));
    // The first bar's height sets the step for all of them, so a bar 20 high gives a step of 22.
    // An empty list must not be read, hence the zero.
    const float height = labels_.empty() ? 0.0f : labels_.front().rect.height();
    const std::vector<std::optional<float>> lifts = engine::ui::StackLabels(
        labels_, reserved, {.maxShown = crowdBars, .step = height * 1.1f, .maxLifts = 2});
    for (size_t i = 0; i < crowd_.size(); ++i) {
        HPBar& bar = *crowd_[i].bar;
        bar.SetParked(!lifts[i]);
        // A lift of zero needs no move, since OnLateUpdate has already placed the bar at that
        // point.
        if (lifts[i] && *lifts[i] != 0) bar.PlaceAt({crowd_[i].at.x, crowd_[i].at.y + *lifts[i], 0});
    }
    // The entries hold plain pointers valid for this frame only, so both lists are emptied
    // together before the next one.
    crowd_.clear();
    labels_.clear();
}

void EnemiesSystem::ShowBossBar(const HPBar* engaged) {
    HPBar* top = bossBar.Get();
    if (!top) return;
    top->gameObject().SetActive(engaged != nullptr);
    if (!engaged) return;
    // The single top bar is pointed at the engaged boss and borrows the level text worked out in
    // OnInit. Both must be set before Upd refreshes it.
    top->enemy = engaged->enemy;
    if (top->level && engaged->level) top->level->text = engaged->level->text;
    top->Upd();
}

std::string EnemiesSystem::DamageText(float damage, bool crit) {
    return NumberText::F0(damage) + (crit ? "!" : "");
}

void EnemiesSystem::EnemyDamaged(EnemyComponent* enemy, float damage, bool crit) {
    if (!enemy) return;
    game->FloatingText(DamageText(damage, crit), crit ? critColor : engine::Color::White(),
                     &enemy->transform(), crit);
}

// Pays for one kill, reached through the signal that Kill dispatches. An enemy without data enters
// the formulas with an experience value of 0.
void EnemiesSystem::MonsterDied(EnemyComponent* enemy) {
    if (!enemy) return;
    const int s = player->difficulty;
    const float enemyExp = enemy->data ? enemy->data->exp : 0;
    // Every call draws a new number, so the factors before and after the growth differ. With a
    // range of 0.9 to 1.1 the two together span 0.81 to 1.21.
    auto U = [](float a, float b) { return engine::GetRandom().Range(a, b); };

    player->kills += 1;
    if (enemy->IsBoss()) {
        game->Vibro(GameHaptics::BossDie);
        GameSounds::Play(Sounds::BossDie);
    } else {
        game->Vibro(GameHaptics::EnemyDie);
        GameSounds::Play(Sounds::EnemyDie);
    }

    // The coefficient and a random factor apply both before and after the stage growth.
    float base = enemyExp * ab->expCoeff * U(config->enemiesExpMin, config->enemiesExpMax);
    player->exp += My::Cost(base, difficulty->enemiesExpAdd, difficulty->enemiesExpMulty, s) * ab->expCoeff *
                   U(config->enemiesExpMin, config->enemiesExpMax);

    // Money grows from the enemy's experience value, not from its money value.
    base = enemyExp * ab->expCoeff * U(config->enemiesExpMin, config->enemiesExpMax);
    // The last roll uses the money range, while the one in the base used the experience range.
    player->money += My::Cost(base, difficulty->enemiesCostAdd, difficulty->enemiesCostMulty, s) *
                     ab->moneyCoeff * U(config->enemiesMoneyMin, config->enemiesMoneyMax);

    // Saved once the kill, experience and money are all added, so the save holds the whole payout.
    Bootstrap::Instance()->SaveGame();
}

// Resets the living as well as the dead: wounded enemies are healed, and angry ones go home calm.
void EnemiesSystem::RespawnAll() {
    if (const LevelComponent* level = game->level.Get())
        for (const auto& enemy : level->allEnemies)
            if (enemy) enemy->Respawn();
}

SG_SYSTEM(EnemiesSystem, GameSystem) {
    SG_FIELD(enemiesUI);
    SG_FIELD(hpBarPrefab);
    SG_FIELD(bossBar);
    SG_FIELD(heroBar);
    SG_FIELD(crowdBars);
    SG_FIELD(frostEffect);
    SG_FIELD(vortexEffect);
    SG_FIELD(critColor);
    // Transient because OnInit fills the list anew.
    SG_FIELD(hpBars, engine::kFieldTransient);
}

}  // namespace Vornel
