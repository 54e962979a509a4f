/*
 * Follows a run from outside the game code. Enemy deaths arrive by signal and are counted, and
 * after each frame the stop condition is compared with a fresh reading of the game. The dump draws
 * on the same counters and live objects, adding the player record and a summary of the interface.
 * Game objects are looked up anew for each reading and may be missing, so every lookup has a
 * fallback value.
 */
#include "app/run_watch.h"

#include "engine/core/engine.h"
#include "engine/core/field_codec.h"
#include "framework/bootstrap.h"
#include "framework/configs.h"
#include "framework/enum_name.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "framework/ui_manager.h"
#include "level/enemy_component.h"
#include "level/location_component.h"
#include "meta/achievemnts.h"
#include "meta/daily_quests.h"
#include "meta/daily_rewards.h"
#include "player/player_component.h"
#include "player/tutorial_arrow_component.h"
#include "world/souls_system.h"
#include "world/tutorial_arrow_2d_component.h"

#include <cstdio>
#include <fstream>

namespace app {

namespace {

// Tests for the engine first, so the instance is asked for only while an engine exists.
Vornel::Bootstrap* LiveBootstrap() { return engine::Engine::Exists() ? Vornel::Bootstrap::Instance() : nullptr; }

// Plain values only: the record holds no references.
class NoRefs final : public engine::FieldWriter {
public:
    engine::Json WriteRef(engine::Object*) override { return nullptr; }
};

// Walks the registered fields, so a field newly registered with a writer appears in the dump with
// no change here. Fields without a writer are left out, and an unregistered type gives an empty
// object.
engine::Json RecordJson(const Vornel::PlayerData& record) {
    engine::Json out = engine::Json::object();
    const engine::TypeInfo* type = engine::TypeRegistry::Of<Vornel::PlayerData>();
    if (!type) return out;
    NoRefs writer;
    type->ForEachField([&](const engine::TypeInfo&, const engine::FieldInfo& f) {
        if (f.write) out[f.name] = f.write(&record, writer);
    });
    return out;
}

// The levels reached on the goals screen, by measured quantity, and whether the daily gift waits.
engine::Json GoalsJson() {
    // Keyed by the type's name, so if two entries share a type the later one's level stays.
    auto levels = [](const std::vector<std::unique_ptr<Vornel::AchievementData>>& entries) {
        engine::Json out = engine::Json::object();
        for (const auto& d : entries) out[Vornel::EnumName(d->type)] = d->level;
        return out;
    };
    const Vornel::Achievemnts* a = Vornel::Achievemnts::Instance.Get();
    const Vornel::DailyQuests* q = Vornel::DailyQuests::Instance.Get();
    const Vornel::DailyRewards* r = Vornel::DailyRewards::Instance.Get();
    // A list whose owner is missing becomes null, which keeps it apart from an empty list; a
    // missing rewards object just reads as false.
    return {{"achievements", a ? levels(a->achievmentsList) : engine::Json(nullptr)},
            {"dailyQuests", q ? levels(q->questDatas) : engine::Json(nullptr)},
            {"dailyRewardReady", r && r->rewardReady}};
}

// What the tutorial's world arrow shows ("way", "marker" or "hidden") and whether the screen arrow
// points at something.
engine::Json TutorialArrowJson(const Vornel::GameData& game) {
    const Vornel::TutorialArrowComponent* world = game.TutorialArrow.Get();
    auto shown = [](const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); };
    // The way is tested first, so it wins when both objects are active.
    const char* arrow = !world ? "hidden" : shown(world->arrowWay) ? "way" : shown(world->arrowObj) ? "marker" : "hidden";
    const Vornel::TutorialArrow2DComponent* screen = game.TutorialArrow2D.Get();
    return {{"world", arrow}, {"screen", screen && shown(screen->uiArrow)}};
}

// Gives -1 when there is no hero or the hero is in no location; the dump turns that into null.
int LocationNumber(const Vornel::GameData& game) {
    const Vornel::PlayerComponent* hero = game.Player.Get();
    const Vornel::LocationComponent* loc = hero ? hero->location.Get() : nullptr;
    return loc ? loc->number : -1;
}

}  // namespace

// Listens at once for the scene already loaded, then again after each later load. If the condition
// does not parse, until_ stays empty and AfterFrame keeps returning false.
RunWatch::RunWatch(const Options& options, engine::Engine& engine) : options_(options), engine_(engine) {
    Listen();
    sceneLoads_ = engine.SceneLoaded.Add([this] { Listen(); });
    if (!options.until.empty()) {
        UntilCondition c;
        std::string error;
        if (ParseUntil(options.until, c, error)) until_ = c;
    }
}

// The callback captures this object, so it has to go before the object does. The engine must
// therefore outlive the watch.
RunWatch::~RunWatch() { engine_.SceneLoaded.Remove(sceneLoads_); }

void RunWatch::OnEnemyDied(bool boss) {
    ++kills_;
    if (boss) ++bosses_;
}

void RunWatch::Listen() {
    // Each run has a bus of its own; the connection to the previous one went with it.
    killsListener_ = Vornel::SignalBus::Get<Vornel::SignalEnemyDied>().AddListener(this, [this](Vornel::EnemyComponent* e) {
        // A death without an enemy or its data still counts as a kill, but not as a boss.
        OnEnemyDied(e && e->data && e->data->boss);
    });
}

// The delivery clock is updated before the condition is read, because Reading is const and only
// subtracts the stored start. If `seting` first shows at 12.0 s, that frame reads 0 and the one at
// 14.5 s reads 2.5; once it clears, the start returns to -1 and the reading to 0. The clock runs
// only when the condition names "delivering".
bool RunWatch::AfterFrame(engine::Engine& engine) {
    if (until_ && until_->name == "delivering") {
        const Vornel::SoulsSystem* souls = engine.FindObjectOfType<Vornel::SoulsSystem>();
        if (!souls || !souls->seting) deliveryStart_ = -1;
        else if (deliveryStart_ < 0) deliveryStart_ = engine.time().time;
    }
    // Latches: once met, the condition stays met even if a later reading no longer satisfies it.
    if (until_ && Holds(*until_, Reading(until_->name, engine))) untilMet_ = true;
    return untilMet_;
}

// The counters and engine times come first because they need no game. Location and death need only
// the game data, while the names after them need the player record and read 0 without it. An
// unknown name also reads 0.
double RunWatch::Reading(const std::string& name, engine::Engine& engine) const {
    if (name == "kills") return static_cast<double>(kills_);
    if (name == "bosses") return static_cast<double>(bosses_);
    if (name == "frames") return static_cast<double>(engine.time().frameCount);
    if (name == "time") return engine.time().time;
    if (name == "delivering") return deliveryStart_ < 0 ? 0 : engine.time().time - deliveryStart_;
    Vornel::Bootstrap* b = LiveBootstrap();
    const Vornel::PlayerData* record = b ? b->PlayerData() : nullptr;
    const Vornel::GameData* game = b ? b->GameData() : nullptr;
    // Without a game this is -1, not 0, so "location==0" cannot hold before the game has started.
    if (name == "location") return game ? LocationNumber(*game) : -1;
    if (name == "dead") return game && game->dead ? 1 : 0;
    if (!record) return 0;
    if (name == "souls") return record->soulsInAltar;
    if (name == "stage") return record->difficulty;
    // The record counts levels from 0, so a stored 0 reads as level 1.
    if (name == "level") return record->playerLevel + 1;
    if (name == "money") return record->money;
    return 0;
}

// The player and game parts are fetched separately and each becomes null on its own, while the run
// part is always present.
engine::Json RunWatch::Dump(engine::Engine& engine, const std::string& exitReason) const {
    Vornel::Bootstrap* b = LiveBootstrap();
    const Vornel::PlayerData* record = b ? b->PlayerData() : nullptr;
    const Vornel::GameData* game = b ? b->GameData() : nullptr;

    engine::Json g = engine::Json::object();
    if (game) {
        if (const Vornel::PlayerComponent* hero = game->Player.Get()) {
            engine::Vector3 p = hero->transform().position();
            g["position"] = {p.x, p.y, p.z};
        } else {
            g["position"] = nullptr;
        }
        g["health"] = game->playerHealth();
        g["maxHealth"] = record ? record->maxHealth : 0.0f;
        g["dead"] = game->dead;
        int loc = LocationNumber(*game);
        g["location"] = loc >= 0 ? engine::Json(loc) : engine::Json(nullptr);
        engine::Json screens = engine::Json::array();
        for (const auto& s : Vornel::UIManager::uiScreens)
            if (s && s->screen && s->screen->activeInHierarchy()) screens.push_back(s->gameObject().name);
        g["screens"] = screens;
        g["abilitiesOpened"] = game->abilitiesOpened();
        g["parametersOpened"] = game->parametersOpened();
        g["shopOpened"] = game->shopOpened();
        g["goals"] = GoalsJson();
        g["tutorialArrow"] = TutorialArrowJson(*game);
    }
    engine::Json run = {
        {"seconds", engine.time().time},
        {"frames", engine.time().frameCount},
        {"exitReason", exitReason},
        {"kills", kills_},
        {"bosses", bosses_},
    };
    // These two keys appear only when a condition was asked for, so their absence differs from an
    // unmet one.
    if (!options_.until.empty()) {
        run["until"] = options_.until;
        run["untilMet"] = untilMet_;
    }
    return {{"player", record ? RecordJson(*record) : engine::Json(nullptr)},
            {"game", game ? g : engine::Json(nullptr)},
            {"run", run}};
}

bool RunWatch::WriteDump(engine::Engine& engine, const std::string& exitReason, std::string& error) const {
    if (options_.dumpFile.empty()) return true;
    // A stored text that is not UTF-8 is written with U+FFFD instead of failing the whole dump.
    const std::string text = Dump(engine, exitReason).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // "-" is standard output, as everywhere else.
    if (options_.dumpFile == "-") {
        // The flush is checked too, since fwrite may only have filled the buffer.
        if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return true;
        error = "cannot write the dump to standard output";
        return false;
    }
    std::ofstream out(options_.dumpFile, std::ios::trunc);
    out << text;
    if (!out) {
        error = "cannot write the dump to " + options_.dumpFile;
        return false;
    }
    return true;
}

}  // namespace app
