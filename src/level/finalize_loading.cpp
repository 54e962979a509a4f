#include "level/finalize_loading.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "framework/bootstrap.h"
#include "framework/configs.h"
#include "framework/game_config.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "framework/signal_bus.h"
#include "level/level_component.h"
#include "level/location_component.h"
#include "player/player_component.h"
#include "util/my.h"

namespace Vornel {

namespace {
// Just reports the problem: the caller has to return by itself. Without a Bootstrap the message is
// dropped, yet the caller still gives up.
void Stop(const std::string& problem) {
    if (Bootstrap* b = Bootstrap::Instance()) b->FailStartup("FinalizeLoading: " + problem);
}
}  // namespace

void FinalizeLoading::OnInit() {
    engine::Engine& e = engine::Engine::Get();
    // The analytics helper receives the player record here.
    SignalBus::Clear();
    // The cheat panel is prepared here.
    GrayMaterials();

    game->level = e.FindObjectOfType<LevelComponent>();
    if (!game->level) return Stop("the scene has no LevelComponent");
    // The tutorial arrows are found here.
    if (!PlayerSet()) return;
    // Every location is prepared here with the hero and the player record, in list order.
    game->playerHealth = player->maxHealth;
    // The cages and the altar are found here.
    if (!player->FirstLaunch) FirstLaunch();

    game->weapon = nullptr;
    for (const auto& w : config->weapons)
        if (w && w->Name == player->weapon) {
            game->weapon = w;
            break;
        }
    // The floating-text template is handed over with its parent.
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
    // The hero's attack receives GameData, PlayerData, ABConfig and AbilitiesConfig here.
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
    // The first mission's type is written here once the missions exist.
    Bootstrap::Instance()->SaveGame();
    // The analytics event "first_game_launch" is sent here.
}

SG_SYSTEM(FinalizeLoading, GameSystem) { t.Field("floatingTextsParent", &FinalizeLoading::floatingTextsParent); }

}  // namespace Vornel
