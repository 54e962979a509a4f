/*
 * Runs quests that start over at day changes. Init builds the entries from stored level, starting
 * value and cooldown, and GetDates works out the next day change once network time is known. The
 * pass each second asks GetTimeToNextDaily, which also carries out a day change that is due, then
 * checks and redraws the quests. Taps and signals meet in Collect, which finds the quest by type.
 */
#include "meta/daily_quests.h"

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
#include "meta/stored_date_time.h"
#include "meta/world_time_api.h"

namespace Vornel {

void DailyQuests::Awake() {
    Instance = this;
    StartRoutine(UpdatePass());
}

engine::Routine DailyQuests::UpdatePass() {
    for (;;) {
        co_await engine::Wait(1);
        if (!player) continue;
        // Called for its side effect, the day change; the returned text is not needed here.
        if (WorldTimeAPI::instance().isTimeLoaded()) GetTimeToNextDaily(0);
        if (AchievementData* q = GetQuest(AchievementType::RunDistance)) q->value = player->runDist;
        CheckAll();
        RefreshWidgets(_dictButtons);
    }
}

void DailyQuests::CheckAll() {
    _readyCounter = 0;
    for (auto& [type, q] : _dictDailyQuests) _readyCounter += q->Check();
    if (auto* s = screen.Get()) s->SetQuests(_readyCounter);
}

std::vector<AchievementData*> DailyQuests::Entries() const {
    std::vector<AchievementData*> out;
    for (const auto& d : questDatas) out.push_back(d.get());
    return out;
}

void DailyQuests::Init(PlayerData& p, const std::vector<const AchievementConfig*>& configs) {
    player = &p;
    screen = engine::Engine::Get().FindObjectOfType<AchievementScreen>(true);
    // Each Init rebuilds the quests from the preferences. The bindings and the map point into
    // questDatas, so they are emptied along with it.
    _dictButtons.clear();
    _dictDailyQuests.clear();
    questDatas.clear();
    engine::Preferences& prefs = engine::Prefs();
    for (const AchievementConfig* c : configs) {
        if (!c || _dictDailyQuests.contains(c->type)) continue;  // one quest per type
        auto d = std::make_unique<AchievementData>();
        d->config = c;
        d->type = c->type;
        // The parts called prefixes are appended: the type name comes first, as in name + "level".
        const std::string name = EnumName(c->type);
        d->level = engine::LoadStoredInt(prefs, name + _levelPrefix, 0, 0, kLevelLimit);
        d->oldValue = engine::LoadStoredFloat(prefs, name + _oldvaluePrefix, 0, 0, kAmountLimit);
        d->daysCooldown = engine::LoadStoredInt(prefs, name + _dayscooldownPrefix, 0, 0, kLevelLimit);
        // Needs the stored fields above in place, as threshold and reward follow from them.
        d->ComputeNeed();
        d->ComputeReward();
        _dictDailyQuests[c->type] = d.get();
        questDatas.push_back(std::move(d));
    }
    if (!_inited) {
        if (debugLogs) engine::log::Info(InitLog("Daily Quests initialized ", Entries()));
        listening += SignalBus::Get<SignalAchievementGet>().AddListener(this, &DailyQuests::GetDailyQuest);
        // The time may have arrived before this subscription, in which case its signal is already
        // past; the dates are then read directly.
        if (WorldTimeAPI::instance().isTimeLoaded()) GetDates();
        listening += SignalBus::Get<SignalWorldTimeGot>().AddListener(this, &DailyQuests::GetDates);
    }
    _inited = true;
    // A click names the quest by type, so it still finds the quest after a rebuild.
    engine::Ref<DailyQuests> self(this);
    BindWidgets(Entries(), _dictButtons, [self](AchievementData* d) {
        if (auto* q = self.Get()) q->Collect(d->type);
    });
}

// Settles the last and next day change. Without network time it returns early and datesKnown_
// stays as it was, so GetTimeToNextDaily can try again later.
void DailyQuests::GetDates() {
    WorldTimeAPI& time = WorldTimeAPI::instance();
    if (!time.isTimeLoaded()) return;
    const DateTime now = time.GetCurrentDateTime();
    const int offset = time.UtcOffsetSeconds();
    // A day change stored ahead of now came from a wrong clock; kept, it would hold every quest
    // back until then.
    if (auto stored = ReadStoredDateTime(kDailyTimeKey); stored && stored->UtcSeconds(offset) <= now.seconds - offset) {
        _lastDailyUpdate = stored->local;
    } else {
        // With nothing usable stored, the count starts from now, and it is written at once so that
        // the next launch continues from the same date.
        _lastDailyUpdate = now;
        StoreDateTime(kDailyTimeKey, now, offset);
    }
    // The day turns at 05:00: a last update at 23:00 leads to the next morning, one at 03:00 to
    // the same morning.
    _nextDailyDate = _lastDailyUpdate.NextDayChange();
    lastDaily = _lastDailyUpdate.ToString();
    nextDaily = _nextDailyDate.ToString();
    datesKnown_ = true;
}

// Returns the time left and performs the day change when it is overdue. Without network time it
// repeats the last text. `addDays` moves the target: with one hour left, 1 gives 25 hours. It
// moves the reset test too, which is why the pass uses 0.
std::string DailyQuests::GetTimeToNextDaily(int addDays) {
    WorldTimeAPI& time = WorldTimeAPI::instance();
    if (!time.isTimeLoaded()) return spanDaily;
    if (!datesKnown_) GetDates();
    const DateTime now = time.GetCurrentDateTime();
    int64_t span = _nextDailyDate.AddDays(addDays).seconds - now.seconds;
    spanDaily = SpanText(span);
    if (span < 0) {
        // One day change however many days went by.
        NullValues();
        _lastDailyUpdate = now;
        // The new date must be stored before GetDates, which reads it back; with the old one still
        // there, the change would be due again on the next pass. After three days away, a cooldown
        // of 2 therefore drops to 1, not below 0.
        StoreDateTime(kDailyTimeKey, now, time.UtcOffsetSeconds());
        GetDates();
    }
    return spanDaily;
}

void DailyQuests::NullValues() {
    for (auto& q : questDatas) {
        // With DaysCooldown 3 the counter goes 2, 1, 0 and the quest resets on the third change. A
        // quest with no stored cooldown starts at 0, so its first day change resets it.
        q->daysCooldown -= 1;
        if (q->daysCooldown > 0) continue;
        q->daysCooldown = q->config->DaysCooldown;
        q->oldValue = q->value;
        // The level goes back before the threshold and reward are worked out again from it.
        q->level = 0;
        q->ComputeNeed();
        q->ComputeReward();
    }
    // A reset is progress the player would not want to see undone by a crash.
    Save();
}

// Gives null for a type that has no quest; callers have to test for it.
AchievementData* DailyQuests::GetQuest(AchievementType type) {
    auto it = _dictDailyQuests.find(type);
    return it == _dictDailyQuests.end() ? nullptr : it->second;
}

void DailyQuests::GetDailyQuest(AchievementData* data) {
    if (data) Collect(data->type);
}

// Shared end of widget taps and signals; an unknown, finished or incomplete quest is ignored. The
// reward is recomputed after the dispatch, so listeners are told of the collected level first.
void DailyQuests::Collect(AchievementType type) {
    AchievementData* q = GetQuest(type);
    if (!q || q->isMaxLevel || q->progress < 1) return;  // see Achievemnts::GetAchievement
    CollectLevel(*q, debugLogs ? "Daily quest done " : "");
    SignalBus::Get<SignalAchievementGot>().Dispatch(q);
    q->ComputeReward();
    CheckAll();
    RefreshWidgets(_dictButtons);
}

void DailyQuests::CheatNextDay() {
    // One second in the past makes the span -1, and the day change needs a span below zero.
    // Nothing happens without network time.
    if (WorldTimeAPI::instance().isTimeLoaded()) _nextDailyDate = WorldTimeAPI::instance().GetCurrentDateTime().AddSeconds(-1);
}

// Stores what Init reads back, under the same keys. The day change date is not part of it; that is
// written where it changes. With no quests built yet, nothing is written.
void DailyQuests::Save() {
    engine::Preferences& prefs = engine::Prefs();
    for (const auto& q : questDatas) {
        const std::string name = EnumName(q->type);
        prefs.SetInt(name + _levelPrefix, q->level);
        prefs.SetFloat(name + _oldvaluePrefix, q->oldValue);
        prefs.SetInt(name + _dayscooldownPrefix, q->daysCooldown);
    }
}

SG_TYPE(DailyQuests, engine::Component) {
    SG_FIELD(debugLogs);
    SG_FIELD(lastDaily, engine::kFieldTransient);
    SG_FIELD(nextDaily, engine::kFieldTransient);
    SG_FIELD(spanDaily, engine::kFieldTransient);
    SG_FIELD(screen, engine::kFieldTransient);
    SG_FIELD(_inited, engine::kFieldTransient);
    SG_FIELD(_readyCounter, engine::kFieldTransient);
}

}  // namespace Vornel
