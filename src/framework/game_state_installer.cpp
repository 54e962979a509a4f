/*
 * Turns the scene's state components into one state machine and checks the setup on the way.
 * States are created first, then added to the machine and subscribed to its events, and after that
 * joined with the states they include. Bootstrap receives the machine and the launch list once
 * every check has passed; a failed check reports through FailStartup and ends the work early.
 */
#include "framework/game_state_installer.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"

namespace Vornel {

void GameStateInstaller::Process() {
    Bootstrap* bootstrap = Bootstrap::Instance();
    std::vector<GameStateID> launch = useArray ? gameStatesOrder : std::vector<GameStateID>{firstGameState};

    std::vector<GameStateComponent*> setupers = engine::Engine::Get().FindObjectsOfType<GameStateComponent>();
    std::vector<std::pair<GameStateID, std::shared_ptr<GameState>>> states;
    // The duplicate check comes before CreateState, so a repeated id stops start-up without
    // building a second state. One entry is added per component, which keeps both lists in the
    // same order for InitializeFSM.
    for (GameStateComponent* c : setupers) {
        for (const auto& [id, s] : states)
            if (id == c->ID())
                return bootstrap->FailStartup("two game states with id " + NameOf(id) + " (the second on '" +
                                              c->gameObject().name + "')");
        states.emplace_back(c->ID(), c->CreateState());
    }
    // Every state must be in the machine before shared states are resolved, because they are
    // looked up by id and a state may include one that comes later in the list.
    InitializeFSM(setupers, states);
    if (!HandleSharedStates(setupers)) return;
    for (GameStateID id : launch)
        if (!fsm->HasState(id))
            return bootstrap->FailStartup("GameStateInstaller launches state " + NameOf(id) +
                                          ", which no GameStateComponent defines");

    bootstrap->launchStates = launch;
    bootstrap->fsm = fsm;
}

void GameStateInstaller::InitializeFSM(
    const std::vector<GameStateComponent*>& setupers,
    const std::vector<std::pair<GameStateID, std::shared_ptr<GameState>>>& states) {
    fsm = std::make_shared<GameStateMachine>();
    for (size_t i = 0; i < setupers.size(); ++i) {
        // Pairs component and state by index, so both lists must have equal length and order.
        fsm->AddState(setupers[i]->ID(), states[i].second);
        SubscribeStateToEvents(states[i].second);
    }
}

// Passes each state the authored lists in their order. If Game lists Menu in the beginning and
// Shop in the end, it is contacted with {Menu} and {Shop}. The first unknown id fails start-up and
// returns false, which stops Process before the hand-over.
bool GameStateInstaller::HandleSharedStates(const std::vector<GameStateComponent*>& setupers) {
    for (GameStateComponent* c : setupers) {
        if (!c->UseAdditionalStates()) continue;
        auto lookup = [&](const std::vector<GameStateID>& ids, std::vector<const GameState*>& out) {
            for (GameStateID id : ids) {
                const GameState* s = fsm->GetState(id);
                if (!s) {
                    Bootstrap::Instance()->FailStartup("the game state on '" + c->gameObject().name +
                                                       "' includes state " + NameOf(id) +
                                                       ", which no GameStateComponent defines");
                    return false;
                }
                out.push_back(s);
            }
            return true;
        };
        std::vector<const GameState*> begining, end;
        if (!lookup(c->AdditionalStatesInTheBegining(), begining) ||
            !lookup(c->AdditionalStatesInTheEnd(), end))
            return false;
        fsm->GetState(c->ID())->ContactStates(begining, end);
    }
    return true;
}

void GameStateInstaller::SubscribeStateToEvents(const std::shared_ptr<GameState>& state) {
    Bootstrap* bootstrap = Bootstrap::Instance();
    // Each handler holds a shared pointer, so a state lives at least as long as its subscriptions.
    // The start and end events carry no id and reach each subscribed state, whether it is current
    // or not.
    fsm->OnStateEnter += [state](GameStateID id) { state->EnterState(id); };
    fsm->OnStateExit += [state](GameStateID id) { state->ExitState(id); };
    bootstrap->GameStartEvent += [state] { state->GameStart(); };
    bootstrap->GameEndEvent += [state] { state->GameEnd(); };
}

SG_TYPE(GameStateInstaller, Installer) {
    SG_FIELD(useArray);
    SG_FIELD(firstGameState);
    SG_FIELD(gameStatesOrder);
}

}  // namespace Vornel
