#pragma once
// Defines one game state on a node of the scene: every active system at or below the node belongs
// to it. Optionally the state also runs the systems of other states before and after its own.
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "framework/game_state.h"
#include "framework/game_state_id.h"

#include <memory>
#include <string>
#include <vector>

namespace Vornel {

class GameStateComponent : public engine::Component {
public:
    GameStateID id = GameStateID::Loading;
    bool useAdditionalStates = false;
    std::vector<GameStateID> additionalStatesInTheBegining;
    std::vector<GameStateID> additionalStatesInTheEnd;
    std::vector<std::string> systemNames;  // debug view, filled when the state is created

    GameStateID ID() const { return id; }
    bool UseAdditionalStates() const { return useAdditionalStates; }
    const std::vector<GameStateID>& AdditionalStatesInTheBegining() const {
        return additionalStatesInTheBegining;
    }
    const std::vector<GameStateID>& AdditionalStatesInTheEnd() const { return additionalStatesInTheEnd; }

    std::shared_ptr<GameState> CreateState();
    std::shared_ptr<GameState> GetState();

private:
    // Depth first, node before children; a node inactive by its own flag is skipped with its subtree.
    // A node contributes the first system component it carries.
    void GetSystemsRecursively(std::vector<SystemRef>& systems, engine::Transform& target);

    std::shared_ptr<GameState> state;
};

}  // namespace Vornel
