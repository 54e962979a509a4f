/*
 * Leads the player through one chain of missions per stage. OnInit picks the chain and the place
 * in it, OnUpdate tests the current mission each frame, and Done marks it met. The reward then
 * waits for the panel's button, whose NextMission pays, moves on and saves. `done` separates the
 * two halves: while it is set no goal is tested, and while it is clear the button does nothing.
 * The place is kept as player->missionType, not as an index, and chainStage falls behind
 * player->difficulty while an earlier stage's reward is still due.
 */
#include "world/missions_system.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/bootstrap.h"
#include "framework/configs.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "framework/zestoro_helper.h"
#include "level/enemy_component.h"
#include "level/level_component.h"
#include "level/location_component.h"
#include "level/npcs_component.h"
#include "progression/player_screen.h"
#include "util/my.h"
#include "world/missions_screen.h"
#include "world/soul_component.h"
#include "world/tutorial_arrow_2d_component.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Vornel {

namespace {

bool Counts(MissionType type) {
    return type == MissionType::kill3skeletons || type == MissionType::kill15skeletons ||
           type == MissionType::upgradeStats || type == MissionType::stageKills;
}

// The location (0-3) of a later stage's boss or soul mission, and whether it asks for the soul in
// the altar rather than the boss's fall; -1 for the other kinds.
int GoalLocation(MissionType type) {
    // The order of MissionType's values carries the meaning: an offset of 5 from stageBoss1 is
    // location 5 / 2 = 2, and the odd remainder makes it that location's soul mission in AsksSoul.
    const int n = static_cast<int>(type) - static_cast<int>(MissionType::stageBoss1);
    return n >= 0 && type <= MissionType::stageSoul4 ? n / 2 : -1;
}
// Meaningful only for a kind that GoalLocation places at 0 or above, so callers test that first.
bool AsksSoul(MissionType type) {
    return ((static_cast<int>(type) - static_cast<int>(MissionType::stageBoss1)) % 2) == 1;
}

}  // namespace

// Looks the mission up by type, so the first match wins and a chain should hold a type once. The
// pointer leads into `chain` and dies when `chain` is assigned; null means the chain lacks the
// type.
const Mission* MissionsSystem::Current() const {
    for (const Mission& m : chain)
        if (m.type == player->missionType) return &m;
    return nullptr;
}

// Past the authored chains the last one is reused and scaled. With 3 stageChains and stage 5,
// `authored` is 3 and `past` is 2: the third chain is copied, its rewards grow by rewardGrowth
// squared, and a goal of 10 with a goalStep of 5 becomes 20. A stage with its own chain has `past`
// 0 and keeps its goals.
std::vector<Mission> MissionsSystem::ChainOf(int stage) const {
    if (stage <= 0) return missions;
    if (stageChains.empty()) return {};
    const size_t authored = std::min(static_cast<size_t>(stage), stageChains.size());
    std::vector<Mission> out = stageChains[authored - 1].missions;
    const int past = stage - static_cast<int>(authored);
    const float grown = std::pow(rewardGrowth, static_cast<float>(past));
    // Stages count from 0 in code and from 1 on the panel: stage 1 reads as "2" and its {next} as
    // "3".
    const std::string number = std::to_string(stage + 1), next = std::to_string(stage + 2);
    for (Mission& m : out) {
        m.money = std::round(m.money * grown);
        m.exp = std::round(m.exp * grown);
        m.goal += m.goalStep * past;
        const std::string goal = std::to_string(m.goal);
        for (const auto& [key, value] :
             {std::pair{"{stage}", &number}, std::pair{"{next}", &next}, std::pair{"{goal}", &goal}})
            for (size_t at; (at = m.txt.find(key)) != std::string::npos;)
                m.txt.replace(at, std::string(key).size(), *value);
    }
    return out;
}

// Judges a mission by lasting progress alone, so it can be asked about missions other than the
// current one. Kinds whose progress OnUpdate tracks itself give false here, unless the player is
// already past `stage`, which meets everything.
bool MissionsSystem::Met(const Mission& mission, int stage) const {
    const PlayerData& p = *player;
    if (p.difficulty > stage) return true;
    // With one soul in the altar and another in hand, the boss mission of location 1 is met but
    // its soul mission is not; a second soul in the altar meets both.
    if (const int location = GoalLocation(mission.type); location >= 0)
        return p.soulsInAltar > location ||
               (!AsksSoul(mission.type) && game->soulInHands && p.soulsInAltar == location);
    switch (mission.type) {
        case MissionType::stageKills: return p.killsCounter >= mission.goal;
        case MissionType::stageLevel: return p.playerLevel + 1 >= mission.goal;
        default: return false;
    }
}

// Settles chainStage and `chain` for the stored mission type: first in the present stage's chain,
// then in the one before, and last by progress. True means Current will find a mission; false
// means the missions are over.
bool MissionsSystem::FindPlace() {
    chainStage = player->difficulty;
    chain = ChainOf(chainStage);
    if (const Mission* found = Current()) {
        // A mission past a soul the altar lacks is the stage before's: its reward still waits
        // after the gate.
        bool ahead = false;
        // Stages can share mission types, so a match alone does not prove the place. An unmet soul
        // mission ahead of the match shows that the player has not come that far in this stage.
        for (const Mission* m = chain.data(); m != found; ++m)
            ahead = ahead || (GoalLocation(m->type) >= 0 && AsksSoul(m->type) && !Met(*m, chainStage));
        if (!ahead || chainStage == 0) return true;
    }
    if (chainStage > 0) {
        chain = ChainOf(chainStage - 1);
        // chainStage stays one below the difficulty, which makes Met true for this chain and tells
        // NextMission to enter the present stage's chain after the last reward.
        if (Current()) return --chainStage, true;
        chain = ChainOf(chainStage);
    }
    // Stage 0's chain has no place to guess: a mission it no longer holds ends it, as it did.
    if (chainStage == 0) return false;
    PlaceByProgress();
    return player->missionType != MissionType::done;
}

// Places the player just after the last boss or soul mission already met; kill and level missions
// before it are skipped. In a chain of kills, boss 1, soul 1, kills, one soul in the altar gives
// next = 3. With nothing met it starts at the first mission, and an empty chain ends in `done`.
void MissionsSystem::PlaceByProgress() {
    size_t next = 0;
    for (size_t i = 0; i < chain.size(); ++i)
        if (GoalLocation(chain[i].type) >= 0 && Met(chain[i], chainStage)) next = i + 1;
    player->missionType = next < chain.size() ? chain[next].type : MissionType::done;
}

void MissionsSystem::ShowCounterFor(MissionType type) {
    if (MissionsScreen* s = screen.Get())
        if (s->counter) s->counter->SetActive(Counts(type));
}

void MissionsSystem::SetPanelActive(bool active) {
    if (MissionsScreen* s = screen.Get()) s->gameObject().SetActive(active);
}

void MissionsSystem::OnInit() {
    engine::Engine& e = engine::Engine::Get();
    playerScreen = e.FindObjectOfType<PlayerScreen>(true);
    screen = e.FindObjectOfType<MissionsScreen>(true);
    MissionsScreen* s = screen.Get();
    if (s && s->get) {
        s->get->onClick.Add([self = engine::Ref<MissionsSystem>(this)] {
            if (MissionsSystem* m = self.Get()) m->NextMission();
        });
    }
    if (!FindPlace()) player->missionType = MissionType::done;
    if (player->missionType != MissionType::done) {
        // FindPlace returned true here, so Current is not null.
        if (s) s->PreStart(*Current());
        listening += SignalBus::Get<SignalEnemyDied>().AddListener(this, &MissionsSystem::SkeletonKill);
        ShowCounterFor(player->missionType);
    }
    SetPanelActive(player->missionType != MissionType::done);
}

// Every death adds to killsCounter, while the skeleton count needs one of the two configs,
// compared by address. A boss is noted only when it is not one of those.
void MissionsSystem::SkeletonKill(EnemyComponent* enemy) {
    const EnemyConfig* config = enemy ? enemy->data.Get() : nullptr;
    if (config && (config == skeletonConfig1.Get() || config == skeletonConfig2.Get()))
        ++player->skeletonnsCounter;
    else if (config && config->boss)
        bossKilled = true;
    ++player->killsCounter;
}

void MissionsSystem::OnUpdate() {
    if (player->missionType == MissionType::done) return;
    // Handled before the `done` check so that the panel also gives way to other screens while a
    // reward waits. SetActive is called only when the state changes.
    const bool hide = game->screenHoldsPlay();
    if (hide != hideScreen) {
        hideScreen = hide;
        SetPanelActive(!hide);
    }
    if (done) return;
    MissionsScreen* s = screen.Get();
    if (s) s->SetReward();
    const PlayerData& p = *player;
    // Counting missions: the count, the goal, and whether it is reached. A slam that kills past the
    // goal in one blow shows the goal reached, not "4/3".
    auto count = [&](int have, int goal, float fill) {
        if (s) {
            if (s->counterText)
                s->counterText->text = std::to_string(std::min(have, goal)) + "/" + std::to_string(goal);
            s->FillTo(fill);
        }
        return have >= goal;
    };
    bool complete = false;
    switch (p.missionType) {
        case MissionType::kill3skeletons:
            complete = count(p.skeletonnsCounter, 3, static_cast<float>(p.skeletonnsCounter) / 3);
            break;
        case MissionType::rescueMaster: complete = p.masterRescued; break;
        case MissionType::killBoss: complete = bossKilled; break;
        case MissionType::upgradeStats:
            // Levels start at 0 and the panel counts from 1: a best level of 1 shows 2/3 with the
            // fill at 0.5, and level 2 shows 3/3 and completes.
            abilityCounter = std::max({p.agilityLevel, p.strengthLevel, p.enduranceLevel}) + 1;
            count(abilityCounter, 3, static_cast<float>(abilityCounter - 1) * 0.5f);
            complete = p.agilityLevel > 1 || p.strengthLevel > 1 || p.enduranceLevel > 1;
            break;
        case MissionType::rescueGirl: complete = p.girlRescued; break;
        case MissionType::kill15skeletons:
            complete = count(p.skeletonnsCounter, 15, static_cast<float>(p.skeletonnsCounter) / 15);
            break;
        case MissionType::takeBossSoul: complete = game->soulInHands || p.soulsInAltar >= 1; break;
        case MissionType::putSoulToAltar: complete = p.soulsInAltar >= 1; break;
        case MissionType::kill100Monsters:
            complete = count(p.killsCounter, 100, static_cast<float>(p.killsCounter) / 100);
            break;
        case MissionType::buyWeapon: complete = p.swordsLevel > 0 || p.axesLevel > 0 || p.hammersLevel > 0; break;
        case MissionType::pickAbility:
            complete = p.stampLevel > 0 || p.vortexLevel > 0 || p.dodgeLevel > 0 || p.slowAuraLevel > 0 ||
                       p.critLevel > 0 || p.vampLevel > 0;
            break;
        // A later stage starts with an empty altar: the souls it held are counted as delivered.
        case MissionType::clearSecondLocation: complete = p.soulsInAltar >= 2 || p.difficulty > 0; break;
        case MissionType::clearThirdLocation: complete = p.soulsInAltar >= 3 || p.difficulty > 0; break;
        case MissionType::fillAltar: complete = p.soulsInAltar >= 4 || p.difficulty > 0; break;
        case MissionType::reachNextStage: complete = p.difficulty > 0; break;
        case MissionType::stageKills:
            if (const Mission* m = Current())
                complete = count(p.killsCounter, m->goal, m->goal > 0 ? static_cast<float>(p.killsCounter) / m->goal : 1);
            break;
        case MissionType::stageNext: complete = p.difficulty > chainStage; break;
        case MissionType::done: break;
        default:
            // Boss, soul and level missions share Met with FindPlace, so placing and completing
            // follow one rule.
            if (const Mission* m = Current()) complete = Met(*m, chainStage);
            break;
    }
    if (complete) Done();
}

// Called on the frame the goal is met; `done` then stops OnUpdate from coming here again. The wait
// holds a weak handle, since the system may be gone when it ends.
void MissionsSystem::Done() {
    if (done) return;
    done = true;
    if (MissionsScreen* s = screen.Get()) {
        s->ShowBadge();
        s->ShowDoneText();
        s->FillTo(1);
    }
    My::Wait(6, [self = engine::Ref<MissionsSystem>(this)] {
        if (MissionsSystem* m = self.Get()) m->Tutorial();
    });
}

void MissionsSystem::Tutorial() {
    // A reward collected during the wait has cleared `done`, and the arrow is not needed.
    if (!done) return;
    MissionsScreen* s = screen.Get();
    if (TutorialArrow2DComponent* arrow = game->TutorialArrow2D.Get(); arrow && s && s->get)
        arrow->target = &s->get->transform();
}

void MissionsSystem::NextMission() {
    if (!done) return;
    // Cleared before paying, so a second click on the button finds nothing to collect.
    done = false;
    MissionsScreen* s = screen.Get();
    if (s) s->HideBadge();
    const Mission* at = Current();
    if (!at) return;
    const size_t index = static_cast<size_t>(at - chain.data());
    const Mission m = *at;

    engine::Vector3 from;
    if (s && s->reward)
        if (auto* rect = s->reward->gameObject().GetComponent<engine::ui::RectTransform>()) {
            const engine::Vector2 c = rect->ScreenRect().center();
            from = engine::Vector3(c.x, c.y, 0);
        }
    if (PlayerScreen* hud = playerScreen.Get()) hud->SpawnCoins(from, static_cast<int>(m.money));
    player->money += m.money;
    if (PlayerScreen* hud = playerScreen.Get()) hud->SpawnExp(from, static_cast<int>(m.exp));
    player->exp += m.exp;
    ZestoroHelper::Instance().CustomEvent("mission_complete", ZestoroParam("mission_name", m.name),
                                          ZestoroParam("mission_number", static_cast<int>(index) + 1),
                                          ZestoroParam("stage", player->difficulty + 1));
    // Kills made while the reward waited are dropped too: a following mission for 20 kills needs
    // 20 new ones.
    player->killsCounter = 0;
    player->skeletonnsCounter = 0;

    if (index + 1 >= chain.size() && chainStage < player->difficulty) {
        // The stage before's last reward, collected after the gate: on into this stage's chain.
        chainStage = player->difficulty;
        chain = ChainOf(chainStage);
        // The player may have won souls in this stage before collecting, so the new chain is
        // entered by progress, not at its first mission.
        PlaceByProgress();
    } else if (index + 1 < chain.size()) {
        player->missionType = chain[index + 1].type;
    } else {
        player->missionType = MissionType::done;
    }
    if (const Mission* next = Current()) {
        if (s) s->Done(*next);
        ShowCounterFor(next->type);
        // The camera goes to the boss only while its soul is neither carried nor delivered.
        if (next->type == MissionType::killBoss && !game->soulInHands && player->soulsInAltar == 0) {
            LevelComponent* level = game->level.Get();
            if (level && !level->locations.empty() && level->locations[0] && level->locations[0]->boss)
                SignalBus::Get<SignalShowObject>().Dispatch(&level->locations[0]->boss->transform());
        }
        if (next->type == MissionType::rescueGirl)
            if (NPCsComponent* npcs = game->npcs.Get())
                if (npcs->girl) SignalBus::Get<SignalShowObject>().Dispatch(npcs->girl.Get());
    }
    // Saved after the pay, the cleared counters and the new mission type are all in place, so they
    // belong to the same save.
    Bootstrap::Instance()->SaveGame();
    SetPanelActive(player->missionType != MissionType::done);
    if (TutorialArrow2DComponent* arrow = game->TutorialArrow2D.Get()) arrow->target = nullptr;
}

SG_SYSTEM(MissionsSystem, GameSystem) {
    SG_FIELD(missions);
    SG_FIELD(stageChains);
    SG_FIELD(rewardGrowth);
    SG_FIELD(skeletonConfig1);
    SG_FIELD(skeletonConfig2);
    SG_FIELD(screen, engine::kFieldTransient);
    SG_FIELD(playerScreen, engine::kFieldTransient);
    SG_FIELD(abilityCounter, engine::kFieldTransient);
    SG_FIELD(bossKilled, engine::kFieldTransient);
    SG_FIELD(done, engine::kFieldTransient);
    SG_FIELD(hideScreen, engine::kFieldTransient);
    SG_FIELD(chainStage, engine::kFieldTransient);
}

}  // namespace Vornel
