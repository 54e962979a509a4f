/*
 * Brings the scene up in a fixed order and then drives the current game state. Start fills the
 * injection list and the systems table, runs the installers, reads the records back and fires the
 * start events; a fault kept in startupError_ ends it early. ChangeGameState moves the machine
 * between states, and the three frame calls go to whichever state is current, or nowhere before
 * the first one is entered.
 */
#include "framework/bootstrap.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/log/log.h"
#include "framework/configs.h"
#include "framework/game_config.h"
#include "framework/game_data.h"
#include "framework/installer.h"
#include "framework/player_data.h"

#include <algorithm>

namespace Vornel {

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// GameData, which the header only declares.
Bootstrap::Bootstrap() = default;
Bootstrap::~Bootstrap() = default;

Vornel::PlayerData* Bootstrap::PlayerData() const {
    return playerData_.Get();
}
Vornel::GameData* Bootstrap::GameData() const {
    return gameData_.Get();
}

void Bootstrap::FailStartup(const std::string& problem) {
    if (!startupError_.empty()) return;  // the first fault is the one to fix
    startupError_ =
        engine::Engine::Get().currentScenePath() + ": object '" + gameObject().name + "': " + problem;
    engine::log::Error("start-up stopped: " + startupError_);
}

// Compares the dynamic class exactly, so an object of a class derived from T is passed over.
// Returns null when the list holds no match.
template <class T>
T* Bootstrap::FirstExactlyOf() const {
    for (const auto& item : itemsToInject) {
        engine::Object* o = item.Get();
        if (o && typeid(*o) == typeid(T)) return static_cast<T*>(o);
    }
    return nullptr;
}

void Bootstrap::Start() {
    if (!startupError_.empty()) return;  // a screen reported a fault before us
    engine::Engine& e = engine::Engine::Get();

    // 1. Configuration assets and the run record.
    const std::pair<const char*, engine::Object*> assets[] = {
        {"ab", ab.Get()},
        {"config", config.Get()},
        {"abilities", abilities.Get()},
        {"parameters", parameters.Get()},
        {"difficulty", difficulty.Get()},
        {"experienceConfig", experienceConfig.Get()},
    };
    for (const auto& [field, asset] : assets) {
        if (!asset) return FailStartup(std::string("field '") + field + "' names no configuration asset");
        itemsToInject.emplace_back(asset);
    }
    ownedGameData_ = std::make_unique<Vornel::GameData>();
    // The list only refers to the record; ownedGameData_ keeps it alive.
    itemsToInject.emplace_back(ownedGameData_.get());

    // 2. Systems, one per class.
    systems.clear();
    for (GameSystem* s : e.FindObjectsOfType<GameSystem>()) {
        // Dereferencing gives the object's actual class, so two different subclasses of GameSystem
        // get separate entries.
        std::type_index type(typeid(*s));
        auto same =
            std::find_if(systems.begin(), systems.end(), [&](const auto& entry) { return entry.first == type; });
        if (same != systems.end()) {
            const engine::TypeInfo* t = s->Type();
            return FailStartup("two systems of class " + (t ? t->name : std::string(type.name())) + ": on '" +
                               same->second->gameObject().name + "' and on '" + s->gameObject().name + "'");
        }
        systems.emplace_back(type, s);
    }

    // 3. Installers.
    std::vector<Installer*> installers = e.FindObjectsOfType<Installer>();
    // The sort is stable, so installers with equal Order keep the order in which they were found.
    std::stable_sort(installers.begin(), installers.end(),
                     [](const Installer* a, const Installer* b) { return a->Order() < b->Order(); });
    // Held as Refs rather than raw pointers, so an installer destroyed by an earlier one's Process
    // is skipped.
    std::vector<engine::Ref<Installer>> ordered(installers.begin(), installers.end());
    for (const auto& installer : ordered) {
        if (installer) installer->Process();
        // Process may report a fault through FailStartup; the remaining installers must then not
        // run.
        if (!startupError_.empty()) return;
    }

    // 4, 5. The records.
    gameData_ = FirstExactlyOf<Vornel::GameData>();
    playerData_ = FirstExactlyOf<Vornel::PlayerData>();
    if (!playerData_) return FailStartup("no PlayerData to inject: the scene needs a PlayerDataInstaller");
    if (!fsm) return FailStartup("no game-state machine: the scene needs a GameStateInstaller");

    // 6, 7. Injection, then OnGameStart of every state.
    GamePreStartEvent.Invoke();
    // Must follow GamePreStartEvent, since the systems' OnGameStart relies on injection being
    // done.
    GameStartEvent.Invoke();

    // 8. Launch.
    for (GameStateID id : std::vector<GameStateID>(launchStates)) ChangeGameState(id);
}

void Bootstrap::Update() {
    if (currentState_) currentState_->Update();
}

void Bootstrap::LateUpdate() {
    if (currentState_) currentState_->LateUpdate();
}

void Bootstrap::FixedUpdate() {
    if (currentState_) currentState_->FixedUpdate();
}

void Bootstrap::ChangeGameState(GameStateID id) {
    if (!fsm || !fsm->HasState(id)) {
        engine::log::Error("ChangeGameState: the scene has no game state " + NameOf(id) +
                           "; nothing changes");
        return;
    }
    // Keeps the states alive while their hooks run, whatever those hooks do.
    std::shared_ptr<GameState> leaving = currentState_;
    std::shared_ptr<GameStateMachine> machine = fsm;
    // The first state entered has nothing to leave: no exit event fires and lastState_ stays
    // empty.
    if (leaving) {
        StateExitEvent.Invoke(leaving->ID);
        lastState_ = leaving;
    }
    machine->ChangeState(id);
    // Handlers run before currentState_ is updated, so GetCurrentGamestateID still gives the old
    // state here; the new one is the id passed in.
    StateEnterEvent.Invoke(id);
    // Asks the machine instead of looking up `id`, so currentState_ follows whatever state it
    // holds once the hooks and handlers have run.
    currentState_ = machine->CurrentStatePtr();
}

void Bootstrap::GameRestart(int sceneIndex) {
    // End handlers run before the save, so what they change can still be saved.
    GameEndEvent.Invoke();
    EventSave.Invoke();
    engine::Engine::Get().LoadScene(sceneIndex);
}

void Bootstrap::SaveGame() {
    EventSave.Invoke();
}

GameStateID Bootstrap::GetCurrentGamestateID() const {
    if (!currentState_) {
        engine::log::Error("GetCurrentGamestateID: no state has been entered yet");
        return GameStateID::Loading;
    }
    return currentState_->ID;
}

// After launch states A and then B this gives A. With only one state entered it falls back to the
// current id, and with none that call logs a second error and gives Loading.
GameStateID Bootstrap::GetLastGamestateID() const {
    if (!lastState_) {
        engine::log::Error("GetLastGamestateID: there is no previous state before the second state change");
        return GetCurrentGamestateID();
    }
    return lastState_->ID;
}

SG_TYPE(Bootstrap, engine::Component) {
    SG_FIELD(config);
    SG_FIELD(ab);
    SG_FIELD(abilities);
    SG_FIELD(parameters);
    SG_FIELD(experienceConfig);
    SG_FIELD(difficulty);
    // The late order lets screens register or report a fault before Start reads itemsToInject and
    // startupError_.
    t.ExecutionOrder(500);
}

}  // namespace Vornel
