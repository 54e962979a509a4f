#include "run/finalize_loading.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/log/log.h"
#include "feedback/floating_text.h"
#include "framework/bootstrap.h"
#include "framework/configs.h"
#include "framework/game_config.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "framework/signal_bus.h"
#include "framework/zestoro_helper.h"
#include "level/level_component.h"
#include "level/location_component.h"
#include "level/npcs_component.h"
#include "player/attacker_component.h"
#include "player/player_component.h"
#include "player/tutorial_arrow_component.h"
#include "testers/cheats.h"
#include "util/my.h"
#include "world/altar_component.h"
#include "world/missions_system.h"
#include "world/tutorial_arrow_2d_component.h"

namespace Vornel {

namespace {
void Stop(const std::string& problem) {
    if (Bootstrap* b = Bootstrap::Instance()) b->FailStartup("FinalizeLoading: " + problem);
}
}  // namespace

void FinalizeLoading::OnInit() {
    engine::Engine& e = engine::Engine::Get();
    ZestoroHelper::Instance().Prestart(*player);
    GrayMaterials();

    game->level = e.FindObjectOfType<LevelComponent>();
    if (!game->level) return Stop("the scene has no LevelComponent");
    game->TutorialArrow = e.FindObjectOfType<TutorialArrowComponent>(true);
    game->TutorialArrow2D = e.FindObjectOfType<TutorialArrow2DComponent>(true);
    if (!PlayerSet()) return;
    for (const auto& location : game->level->locations)
        if (location) location->PreStart(*game->Player, *player);
    game->vitals.Restore(player->maxHealth);
    game->npcs = e.FindObjectOfType<NPCsComponent>(true);
    game->altar = e.FindObjectOfType<AltarComponent>();
    if (!player->FirstLaunch) FirstLaunch();
    // After the first launch's values, so the panel's advertising label shows the switch as it is.
    if (Cheats* cheats = e.FindObjectOfType<Cheats>()) cheats->PreStart();

    game->weapon = config->WeaponNamed(player->weapon);
    // A stored name of no weapon of this build (renamed, removed, damaged) falls back to the start one.
    if (!game->weapon && config->startWeapon) {
        engine::log::Warning("the stored weapon \"" + player->weapon + "\" is no weapon of the game; equipped \"" +
                             config->startWeapon->Name + "\"");
        player->weapon = config->startWeapon->Name;
        game->weapon = config->startWeapon;
    }
    game->floatingTextPrefab = floatingTextPrefab;
    game->floatingTextsParent = floatingTextsParent;
}

void FinalizeLoading::GrayMaterials() {
    // Interface images hold their material values themselves (see the header): nothing is shared.
}

bool FinalizeLoading::PlayerSet() {
    PlayerComponent* hero = engine::Engine::Get().FindObjectOfType<PlayerComponent>();
    if (!hero) return Stop("the scene has no PlayerComponent"), false;
    game->Player = hero;
    hero->Anim = hero->gameObject().GetComponentInChildren<engine::Animator>(true);
    if (AttackerComponent* attacker = hero->attacker.Get())
        attacker->PreStart(*game, *player, *ab, *abilities);
    engine::Transform* start = game->level->playerStartPoint.Get();
    if (!start) return Stop("the LevelComponent on '" + game->level->gameObject().name + "' has no playerStartPoint"), false;
    hero->transform().SetPositionAndRotation(start->position(), start->rotation());
    return true;
}

void FinalizeLoading::FirstLaunch() {
    // The flag is set a second after the save, so the stored record says "not launched" until the
    // next save: a first session cut short starts over as a first launch.
    engine::Ref<PlayerData> record = player.Get();
    My::Wait(1, [record] {
        if (PlayerData* p = record.Get()) p->FirstLaunch = true;
    });
    player->VibroOn = player->SoundOn = player->MusicOn = player->Ads = true;
    player->damageCoeff = player->healthCoeff = 1;
    player->Speed = config->PlayerSpeed;
    player->weapon = config->startWeapon ? config->startWeapon->Name : std::string();
    player->showNewGate = true;
    if (const MissionsSystem* chain = engine::Engine::Get().FindObjectOfType<MissionsSystem>(true))
        if (!chain->missions.empty()) player->missionType = chain->missions.front().type;
    Bootstrap::Instance()->SaveGame();
    ZestoroHelper::Instance().CustomEvent("first_game_launch");
}

SG_SYSTEM(FinalizeLoading, GameSystem) {
    SG_FIELD(floatingTextPrefab);
    SG_FIELD(floatingTextsParent);
}

}  // namespace Vornel
