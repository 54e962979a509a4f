/*
 * Collects the systems of a scene subtree into a list, records their class names for inspection
 * and builds a GameState from that list.
 */
#include "framework/game_state_component.h"

#include "engine/core/game_object.h"
#include "engine/core/register.h"

namespace Vornel {

// Each call builds a fresh state and replaces the held one, so earlier holders keep a different
// object from the one GetState then returns. The names are read before the list is moved into the
// state.
std::shared_ptr<GameState> GameStateComponent::CreateState() {
    std::vector<SystemRef> systems;
    GetSystemsRecursively(systems, transform());
    systemNames.clear();
    for (const SystemRef& s : systems) {
        // A system whose component or registered type is missing still gets an entry, "?", so
        // names and systems stay aligned by index.
        const engine::TypeInfo* t = s.component() ? s.component()->Type() : nullptr;
        systemNames.push_back(t ? t->name : "?");
    }
    state = std::make_shared<GameState>(id, std::move(systems));
    return state;
}

std::shared_ptr<GameState> GameStateComponent::GetState() {
    return state ? state : CreateState();
}

void GameStateComponent::GetSystemsRecursively(std::vector<SystemRef>& systems, engine::Transform& target) {
    engine::GameObject& go = target.gameObject();
    if (!go.activeSelf()) return;
    if (auto* system = go.GetComponent<IGameSystem>()) systems.emplace_back(*system);
    for (engine::Transform* child : target.children()) GetSystemsRecursively(systems, *child);
}

SG_TYPE(GameStateComponent, engine::Component) {
    SG_FIELD(id);
    SG_FIELD(useAdditionalStates);
    SG_FIELD(additionalStatesInTheBegining);
    SG_FIELD(additionalStatesInTheEnd);
    SG_FIELD(systemNames, engine::kFieldTransient);
}

}  // namespace Vornel
