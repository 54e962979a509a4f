/*
 * Runs the levelled achievements: Init builds one entry per type with its stored level and binds
 * the widgets, then a pass each second copies values from the player, checks the entries and
 * redraws. A tap or a SignalAchievementGet leads to GetAchievement, which collects the level and
 * announces it. The list owns the entries; the map and the bindings hold plain pointers into it.
 */
#include "meta/achievemnts.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/log/log.h"
#include "engine/storage/preferences.h"
#include "engine/storage/stored_number.h"
#include "framework/enum_name.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "framework/stored_limits.h"
#include "meta/achievement_config.h"
#include "meta/achievement_screen.h"

namespace Vornel {

void Achievemnts::Awake() {
    Instance = this;
    StartRoutine(UpdatePass());
}

engine::Routine Achievemnts::UpdatePass() {
    for (;;) {
        co_await engine::Wait(1);
        // The routine starts in Awake, so it idles until Init has supplied the player.
        if (!player) continue;
        if (auto it = achievements.find(AchievementType::Money); it != achievements.end())
            it->second->value = player->money;
        if (auto it = achievements.find(AchievementType::RunDistance); it != achievements.end())
            it->second->value = player->runDist;
        // The order matters: the check works on the values just copied, and the widgets then draw
        // its result.
        CheckAll();
        RefreshWidgets(Buttons);
    }
}

void Achievemnts::CheckAll() {
    _readyCounter = 0;
    for (auto& d : achievmentsList) _readyCounter += d->Check();
    if (auto* s = _screen.Get()) s->SetAchievemts(_readyCounter);
}

std::vector<AchievementData*> Achievemnts::Entries() const {
    std::vector<AchievementData*> out;
    for (const auto& d : achievmentsList) out.push_back(d.get());
    return out;
}

void Achievemnts::Init(PlayerData& p, const std::vector<const AchievementConfig*>& configs) {
    player = &p;
    _screen = engine::Engine::Get().FindObjectOfType<AchievementScreen>(true);
    // A repeated Init keeps the existing entries, so their levels and the pointers held by widgets
    // stay valid.
    if (achievements.empty()) {
        for (const AchievementConfig* c : configs) {
            if (!c || achievements.contains(c->type)) continue;  // one achievement per type
            auto d = std::make_unique<AchievementData>();
            d->config = c;
            d->type = c->type;
            // The level is loaded before the threshold and reward are computed from it. The key
            // contains the type's name, so renaming the enumerator would lose stored levels.
            d->level = engine::LoadStoredInt(engine::Prefs(), _achievementPrefix + EnumName(c->type), 0, 0, kLevelLimit);
            d->ComputeNeed();
            d->ComputeReward();
            // The pointer is taken before the move below, which leaves `d` empty.
            achievements[c->type] = d.get();
            achievmentsList.push_back(std::move(d));
        }
    }
    if (debugLogs) engine::log::Info(InitLog("Achievements initialized ", Entries()));
    if (!_inited) listening += SignalBus::Get<SignalAchievementGet>().AddListener(this, &Achievemnts::GetAchievement);
    _inited = true;
    engine::Ref<Achievemnts> self(this);
    BindWidgets(Entries(), Buttons, [self](AchievementData* d) {
        if (auto* a = self.Get()) a->GetAchievement(d);
    });
}

void Achievemnts::GetAchievement(AchievementData* data) {
    bool listed = false;
    // Addresses are compared before anything is read from `data`, so a null or an entry from
    // outside this list is dropped without being dereferenced.
    for (const auto& d : achievmentsList) listed |= d.get() == data;
    // Past the last level progress keeps its last value: without the max-level test a second tap
    // would collect a level that does not exist.
    if (!listed || data->isMaxLevel || data->progress < 1) return;
    CollectLevel(*data, debugLogs ? "Achievement " : "");
    SignalBus::Get<SignalAchievementGot>().Dispatch(data);
    // The reward moves on after the dispatch, so that a listener paying the collected level comes
    // first. The check and refresh then show the new state without waiting for the next pass.
    data->ComputeReward();
    CheckAll();
    RefreshWidgets(Buttons);
}

// Before Init the list is empty, so an early focus change writes nothing over the stored levels.
void Achievemnts::Save() {
    for (const auto& d : achievmentsList) engine::Prefs().SetInt(_achievementPrefix + EnumName(d->type), d->level);
}

SG_TYPE(Achievemnts, engine::Component) {
    SG_FIELD(debugLogs);
    SG_FIELD(_screen, engine::kFieldTransient);
    SG_FIELD(_inited, engine::kFieldTransient);
    SG_FIELD(_readyCounter, engine::kFieldTransient);
}

}  // namespace Vornel
