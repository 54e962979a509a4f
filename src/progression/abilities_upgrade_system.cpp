/*
 * Turns earned experience into ability levels. The NewLevel routine keeps calling CheckLevel,
 * which refreshes the requirement in game->nextLevelExp and opens the choice once it is met; a tap
 * on a bound card then reaches one of the Upgrade methods, which raises that ability's level and
 * hands over to Save. Save charges the same game->nextLevelExp, so a check must have stored it
 * before a card is taken. While the screen's work flag is set, neither the check nor the bound
 * card handlers do anything.
 */
#include "progression/abilities_upgrade_system.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "framework/configs.h"
#include "framework/game_data.h"
#include "framework/game_sounds.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "framework/zestoro_helper.h"
#include "player/abilities_component.h"
#include "player/player_component.h"
#include "progression/abilities_upgrade_screen.h"
#include "progression/experience.h"
#include "progression/upgrade_button.h"

namespace Vornel {

namespace {

// Hooks one card's button to one upgrade method, passed as a member pointer. A card or button that
// is not set is skipped, and the handler looks the system up again on each click, so a click that
// outlives the system does nothing.
template <class Method>
void Bind(const engine::Ref<UpgradeButton>& card, AbilitiesUpgradeSystem* system, Method method) {
    engine::ui::Button* button = card ? card->button.Get() : nullptr;
    if (!button) return;
    button->onClick += [self = engine::Ref<AbilitiesUpgradeSystem>(system), method] {
        if (AbilitiesUpgradeSystem* s = self.Get()) (s->*method)();
    };
}

}  // namespace

void AbilitiesUpgradeSystem::OnInit() {
    screen = engine::Engine::Get().FindObjectOfType<AbilitiesUpgradeScreen>(true);
    if (AbilitiesUpgradeScreen* s = screen.Get()) {
        s->PreStart();
        if (engine::ui::Button* enter = s->enter.Get())
            enter->onClick += [self = engine::Ref<AbilitiesUpgradeSystem>(this)] {
                if (self) self->OpenScreen();
            };
        Bind(s->stamp, this, &AbilitiesUpgradeSystem::UpgradeStamp);
        Bind(s->vortex, this, &AbilitiesUpgradeSystem::UpgradeVortex);
        Bind(s->aura, this, &AbilitiesUpgradeSystem::UpgradeAura);
        Bind(s->dodge, this, &AbilitiesUpgradeSystem::UpgradeDodge);
        Bind(s->crit, this, &AbilitiesUpgradeSystem::UpgradeCrit);
    }
    StartRoutine(NewLevel());
}

// Waits before it checks, so the first check comes one interval after OnInit. The loop has no exit
// of its own.
engine::Routine AbilitiesUpgradeSystem::NewLevel() {
    for (;;) {
        co_await engine::Wait(kCheckInterval);
        CheckLevel();
    }
}

bool AbilitiesUpgradeSystem::CheckLevel() {
    AbilitiesUpgradeScreen* s = screen.Get();
    if (s && s->work) return false;
    // Refreshed before the screen is tested, so the stored requirement is right even in a scene
    // without the screen. With the default curve, level 0 needs 100 and level 1 needs 140.
    game->nextLevelExp = NextLevelExp(*exp, player->playerLevel);
    if (!s) {
        engine::log::WarningOnce("level-ups: the scene has no AbilitiesUpgradeScreen; no level-up is offered");
        return false;
    }
    const bool enterShown = s->enter && s->enter->gameObject().activeInHierarchy();
    // Meeting the requirement exactly is enough: 100 of 100 passes. A refusal here loses nothing,
    // since the experience stays and the next check tries again.
    if (player->exp < game->nextLevelExp || game->abilitiesOpened() || enterShown ||
        engine::GetTime().time <= kQuietStart || !game->enemiesTouched.empty())
        return false;
    game->Vibro(GameHaptics::LevelUp);
    GameSounds::Play(Sounds::LevelUp);
    OpenScreen();
    game->vitals.Restore(player->maxHealth);
    const PlayerComponent* hero = game->Player.Get();
    if (const AbilitiesComponent* abilities = hero ? hero->abilities.Get() : nullptr)
        AbilitiesComponent::Play(abilities->levelUpEffect.Get());
    return true;
}

void AbilitiesUpgradeSystem::OpenScreen() {
    AbilitiesUpgradeScreen* s = screen.Get();
    if (!s || game->abilitiesOpened() || s->work) return;
    // The cards get their levels before Set starts the reveal, so they do not roll in with old
    // values.
    Costs();
    s->Set();
}

void AbilitiesUpgradeSystem::CloseScreen() {
    if (AbilitiesUpgradeScreen* s = screen.Get()) s->Show(false);
}

void AbilitiesUpgradeSystem::Costs() {
    AbilitiesUpgradeScreen* s = screen.Get();
    if (!s) return;
    // The card member is a reference into the screen, which is fine only because the table dies
    // with this call. An ability added to the offer needs a row here as well as a Bind in OnInit.
    const struct {
        const engine::Ref<UpgradeButton>& card;
        int level;
        float cost;
    } cards[] = {{s->stamp, player->stampLevel, stampCost},
                 {s->vortex, player->vortexLevel, vortexCost},
                 {s->aura, player->slowAuraLevel, auraCost},
                 {s->dodge, player->dodgeLevel, dodgeCost},
                 {s->crit, player->critLevel, critCost}};
    for (const auto& c : cards)
        if (c.card) c.card->Set(c.level, c.cost, player->exp);
}

void AbilitiesUpgradeSystem::Upgrade(int& level, const char* skillName) {
    const AbilitiesUpgradeScreen* s = screen.Get();
    if (s && s->work) return;  // the reels are still rolling
    // The level rises before Save, because Save sends SignalAbilityUpgraded and its listeners read
    // the new level. The event reports the level after the step, so a first step from 0 is sent as
    // 1.
    level += 1;
    ZestoroHelper::Instance().CustomEvent("get_skill", ZestoroParam("skill_name", skillName),
                                          ZestoroParam("skill_lvl", level),
                                          ZestoroParam("stage", player->difficulty + 1));
    Save();
}

void AbilitiesUpgradeSystem::UpgradeStamp() { Upgrade(player->stampLevel, "kick"); }
void AbilitiesUpgradeSystem::UpgradeVortex() { Upgrade(player->vortexLevel, "vortex"); }
void AbilitiesUpgradeSystem::UpgradeDodge() { Upgrade(player->dodgeLevel, "dodge"); }
void AbilitiesUpgradeSystem::UpgradeCrit() { Upgrade(player->critLevel, "crit"); }

void AbilitiesUpgradeSystem::UpgradeAura() {
    const AbilitiesUpgradeScreen* s = screen.Get();
    // Upgrade makes the same test, but too late for this method: without it, a tap during the roll
    // would switch the aura on and raise no level.
    if (s && s->work) return;
    // The aura shows at once; its radius and factors follow at the next start.
    const PlayerComponent* hero = game->Player.Get();
    if (const AbilitiesComponent* abilities = hero ? hero->abilities.Get() : nullptr)
        if (abilities->aura) abilities->aura->SetActive(true);
    Upgrade(player->slowAuraLevel, "slow");
}

void AbilitiesUpgradeSystem::UpgradeVamp() {
    player->vampLevel += 1;
    Save();
}

// Books one level. With 120 experience at level 0 and a requirement of 100, 20 are left and the
// player level becomes 1. Experience beyond the requirement is kept, so if it also covers the next
// level, a later check makes another offer.
void AbilitiesUpgradeSystem::Save() {
    player->exp -= game->nextLevelExp;
    player->playerLevel += 1;
    // Runs after the experience and the levels have changed, so the cards receive the values that
    // hold after the purchase.
    Costs();
    SignalBus::Get<SignalAbilityUpgraded>().Dispatch();
    CloseScreen();
    engine::GetTime().timeScale = 1;
    if (AbilitiesUpgradeScreen* s = screen.Get()) s->opened = false;
}

void AbilitiesUpgradeSystem::Show(bool status) {
    if (status) Costs();
    if (AbilitiesUpgradeScreen* s = screen.Get()) s->Show(status);
    show = status;
}

void AbilitiesUpgradeSystem::OnUpdate() {
    // A development key: the screen without the reveal and without the pause.
    if (!engine::GetInput().GetKeyDown(engine::KeyCode::O)) return;
    // Flips the show field that Show also writes, so the key continues from whatever state was
    // last set through either of them.
    show = !show;
    Costs();
    if (AbilitiesUpgradeScreen* s = screen.Get()) s->Show(show);
}

SG_SYSTEM(AbilitiesUpgradeSystem, GameSystem) {
    SG_FIELD(screen, engine::kFieldTransient);
    SG_FIELD(show, engine::kFieldTransient);
    SG_FIELD(stampCost, engine::kFieldTransient);
    SG_FIELD(vortexCost, engine::kFieldTransient);
    SG_FIELD(vampCost, engine::kFieldTransient);
    SG_FIELD(auraCost, engine::kFieldTransient);
    SG_FIELD(dodgeCost, engine::kFieldTransient);
    SG_FIELD(critCost, engine::kFieldTransient);
}

}  // namespace Vornel
