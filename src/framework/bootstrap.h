#pragma once
// The one framework component of the game scene that everything hangs from. It holds the
// configuration assets and the two records, keeps the table of game systems and the injection
// list, fires the framework events, owns the game-state machine and hands the engine's three frame
// calls to the current state. Its start-up runs last (execution order 500):
//
//  1. the injection list gets ab, config, abilities, parameters, difficulty, experienceConfig and a
//     new GameData (screens registered by UIManager are already on it);
//  2. every active GameSystem is listed, keyed by its exact class;
//  3. every active Installer runs, sorted by Order (state machine 1, player data 2, injection 100,
//     camera 1000);
//  4. the records are taken from the injection list;
//  5. GamePreStartEvent (injection), GameStartEvent (OnGameStart of every state's systems);
//  6. the launch states are entered in order; the last stays current.
//
// A fault of the scene set-up (a missing asset or record, two systems of one class, two states with
// one id ...) stops the start-up with one error line naming the scene, the object and the cause;
// startupError() keeps it for the application.
#include "engine/core/event.h"
#include "framework/fsm_processor.h"
#include "framework/game_state.h"
#include "framework/game_state_id.h"
#include "framework/game_system.h"
#include "framework/signal_bus.h"
#include "framework/singleton.h"

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Vornel {

class GameConfig;
class ABConfig;
class AbilitiesConfig;
class ParamsConfig;
class ExperienceConfig;
class DifficultyConfig;
class PlayerData;
class GameData;

using GameStateMachine = FSMProcessor<GameStateID, GameState>;

class Bootstrap final : public Singleton<Bootstrap> {
public:
    Bootstrap();
    ~Bootstrap() override;

    engine::Ref<GameConfig> config;
    engine::Ref<ABConfig> ab;
    engine::Ref<AbilitiesConfig> abilities;
    engine::Ref<ParamsConfig> parameters;
    engine::Ref<ExperienceConfig> experienceConfig;
    engine::Ref<DifficultyConfig> difficulty;

    std::vector<GameStateID> launchStates;                                     // set by GameStateInstaller
    std::vector<std::pair<std::type_index, engine::Ref<GameSystem>>> systems;  // by exact class, scene order
    std::vector<engine::Ref<engine::Object>> itemsToInject;

    engine::Event<> GamePreStartEvent;
    engine::Event<> GameStartEvent;
    engine::Event<> GameEndEvent;
    engine::Event<> EventSave;
    engine::Event<GameStateID> StateEnterEvent;  // after a state has been entered
    engine::Event<GameStateID> StateExitEvent;   // before a state is left

    std::shared_ptr<GameStateMachine> fsm;  // set by GameStateInstaller

    Vornel::PlayerData* PlayerData() const;
    Vornel::GameData* GameData() const;
    GameState* currentState() const { return currentState_.get(); }
    GameState* lastState() const { return lastState_.get(); }

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    // Leaves the current state and enters `id`. An id with no state in the scene changes nothing.
    void ChangeGameState(GameStateID id);
    // End hooks, save, then the scene with build index `sceneIndex` is loaded at the end of the frame.
    void GameRestart(int sceneIndex);
    void SaveGame();
    GameStateID GetCurrentGamestateID() const;
    GameStateID GetLastGamestateID() const;

    // Stops the start-up; installers and screens call it on a fault of the scene set-up.
    void FailStartup(const std::string& problem);
    const std::string& startupError() const { return startupError_; }

private:
    template <class T>
    T* FirstExactlyOf() const;
    // The run's signal bus: current from the scene's build until this component goes.
    SignalBus signals_;

    std::unique_ptr<Vornel::GameData> ownedGameData_;
    engine::Ref<Vornel::PlayerData> playerData_;
    engine::Ref<Vornel::GameData> gameData_;
    std::shared_ptr<GameState> currentState_;
    std::shared_ptr<GameState> lastState_;
    std::string startupError_;
};

}  // namespace Vornel
