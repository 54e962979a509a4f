#pragma once
// Builds the game-state machine from the scene's state components and hands it, with the launch
// list, to Bootstrap. Every state hears every enter and exit and filters by its own id.
#include "framework/bootstrap.h"
#include "framework/game_state_component.h"
#include "framework/installer.h"

#include <memory>
#include <vector>

namespace Vornel {

class GameStateInstaller final : public Installer {
public:
    bool useArray = false;
    GameStateID firstGameState = GameStateID::Loading;
    std::vector<GameStateID> gameStatesOrder;
    std::shared_ptr<GameStateMachine> fsm;

    int Order() const override { return 1; }
    void Process() override;

private:
    void InitializeFSM(const std::vector<GameStateComponent*>& setupers,
                       const std::vector<std::pair<GameStateID, std::shared_ptr<GameState>>>& states);
    bool HandleSharedStates(const std::vector<GameStateComponent*>& setupers);
    void SubscribeStateToEvents(const std::shared_ptr<GameState>& state);
};

}  // namespace Vornel
