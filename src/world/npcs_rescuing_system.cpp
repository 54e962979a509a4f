/*
 * Takes a caged character from its cage to its base. On init the rescue flags set up the cages,
 * the characters and the base points; after that each unopened cage is updated every frame until
 * the cage signal starts the teleport. Two chained tweens then lead to OpenNPC, which sets the
 * flag and runs the same set-up again, so a fresh rescue and a loaded one are shown by the same
 * code.
 */
#include "world/npcs_rescuing_system.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/tween/tween_manager.h"
#include "framework/game_data.h"
#include "framework/game_sounds.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "framework/zestoro_helper.h"
#include "level/cage_component.h"
#include "level/npcs_component.h"

namespace Vornel {

namespace {
constexpr float kGrowSeconds = 1;
constexpr float kShrinkSeconds = 1;
constexpr float kEffectScale = 3;

// Each base point is active exactly while its character's flag is set, so this can be called again
// after any change of the flags.
void ShowBases(NPCsComponent& npcs, const PlayerData& player) {
    if (engine::Transform* base = npcs.girlBasePoint.Get()) base->gameObject().SetActive(player.girlRescued);
    if (engine::Transform* base = npcs.masterBasePoint.Get()) base->gameObject().SetActive(player.masterRescued);
}
}  // namespace

void NPCsRescuingSystem::OnInit() {
    cages.clear();
    for (CageComponent* cage : engine::Engine::Get().FindObjectsOfType<CageComponent>(true)) cages.emplace_back(cage);
    if (NPCsComponent* npcs = game->npcs.Get()) {
        if (CageComponent* cage = npcs->masterCagePoint.Get()) cage->PreStart(*game, player->masterRescued);
        if (CageComponent* cage = npcs->girlCagePoint.Get()) cage->PreStart(*game, player->girlRescued);
        npcs->PreStart(player->masterRescued, player->girlRescued, *game);
        ShowBases(*npcs, *player);
    }
    listening += SignalBus::Get<SignalCageOpening>().AddListener(this, &NPCsRescuingSystem::TPNPC);
}

void NPCsRescuingSystem::OnUpdate() {
    for (const auto& cage : cages)
        if (cage && !cage->opened) cage->Upd();
}

// Runs on the cage signal. Everything needed is looked up before anything is changed, so a missing
// point, character or effect leaves the cage's contents as they were.
void NPCsRescuingSystem::TPNPC(CageComponent* cage) {
    NPCsComponent* npcs = game->npcs.Get();
    engine::Transform* point = cage ? cage->NPCPoint.Get() : nullptr;
    engine::Transform* character = point ? point->GetChild(0) : nullptr;
    engine::Transform* effect = npcs ? npcs->TPEffect.Get() : nullptr;
    if (!character || !effect) return;
    character->SetParent(nullptr, true);
    if (engine::Transform* panel = cage->canvas.Get()) panel->gameObject().SetActive(false);
    GameSounds::Play(Sounds::CageOpen);

    // The effect is centred one unit above the character's origin and starts at zero scale,
    // growing to 3 in the first second.
    effect->SetPosition(character->position() + engine::Vector3(0, 1, 0));
    effect->SetLocalScale({0, 0, 0});
    effect->gameObject().SetActive(true);
    // The tweens end after this call has returned, so their callbacks hold references and test
    // them again instead of keeping raw pointers.
    const engine::Ref<NPCsRescuingSystem> self(this);
    const engine::Ref<engine::Transform> who(character), fx(effect);
    engine::Tweens().ScaleTo(*effect, kEffectScale, kGrowSeconds).OnComplete([self, who, fx] {
        if (!who || !fx) return;
        // The character joins the effect only once that is fully grown; both then shrink together
        // for the second second.
        who->SetParent(fx.Get(), true);
        engine::Tweens().ScaleTo(*who, 0, kShrinkSeconds);
        engine::Tweens().ScaleTo(*fx, 0, kShrinkSeconds).OnComplete([self, who] {
            if (self && who) self->OpenNPC(who.Get());
        });
    });
}

// The character is recognised by comparing it with the level's master and girl; any other target
// sets no flag but still gets the refresh and the signal.
void NPCsRescuingSystem::OpenNPC(engine::Transform* target) {
    NPCsComponent* npcs = game->npcs.Get();
    if (!npcs || !target) return;
    // Difficulty counts from 0 and the report from 1, so difficulty 0 is sent as stage 1.
    const ZestoroParam stage("stage", player->difficulty + 1);
    if (target == npcs->master.Get()) {
        player->masterRescued = true;
        ZestoroHelper::Instance().CustomEvent("master_saved", stage);
    }
    if (target == npcs->girl.Get()) {
        player->girlRescued = true;
        ZestoroHelper::Instance().CustomEvent("girl_saved", stage);
    }
    // Must follow the flag changes above, because the bases and the characters are set up from the
    // flags.
    ShowBases(*npcs, *player);
    npcs->PreStart(player->masterRescued, player->girlRescued, *game);
    if (engine::Transform* effect = npcs->TPEffect.Get()) effect->gameObject().SetActive(false);
    SignalBus::Get<SignalShowObject>().Dispatch(target);
}

SG_SYSTEM(NPCsRescuingSystem, GameSystem) {
    SG_FIELD(cages, engine::kFieldTransient);
}

}  // namespace Vornel
