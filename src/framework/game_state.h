#pragma once
// A game state: its own systems, the states whose systems make it up (its own plus additional
// states before and after), and per hook the precomputed list of only those systems whose class
// overrides the hook. The five start/enter/exit/end lists are made when the state is built; the
// four per-frame lists one deferred step later, on the engine's main-thread queue, so frame calls
// that arrive before that reach nobody.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/game_state_id.h"
#include "framework/game_system.h"

#include <memory>
#include <vector>

namespace Vornel {

// A system as a state keeps it: a weak handle to its component beside its hook interface.
class SystemRef {
public:
    SystemRef() = default;
    explicit SystemRef(IGameSystem& system);
    // Null once the component is gone.
    IGameSystem* Get() const { return component_ ? system_ : nullptr; }
    engine::Component* component() const { return component_.Get(); }

private:
    engine::Ref<engine::Component> component_;
    IGameSystem* system_ = nullptr;
};

class GameState final {
public:
    class Data;

    GameState(GameStateID id, std::vector<SystemRef> systems);

    const GameStateID ID;
    const std::vector<SystemRef> Systems;  // own systems, in scene-hierarchy order

    // States of one machine live and die together, so they name each other by plain pointer.
    const std::vector<const GameState*>& StatesIncludingSubstates() const {
        return statesIncludingSubstates_;
    }
    const Data& data() const { return *data_; }
    bool isInited() const { return isInited_; }

    // Makes this state run `begining`'s own systems, then its current ones, then `end`'s.
    void ContactStates(const std::vector<const GameState*>& statesInTheBegining,
                       const std::vector<const GameState*>& statesInTheEnd);

    void GameStart();
    void GameEnd();
    // OnInit once per state, at its first entry.
    void Init();
    void EnterState(GameStateID id);
    void ExitState(GameStateID id);
    void Update();
    void LateUpdate();
    void FixedUpdate();
    void CustomTick();

private:
    void Setup();

    std::vector<const GameState*> statesIncludingSubstates_;
    std::shared_ptr<Data> data_;
    bool isInited_ = false;
};

class GameState::Data final {
public:
    // Builds the lists of `systems` and queues the fill of the per-frame ones.
    static std::shared_ptr<Data> Create(std::vector<SystemRef> systems);

    // Whether the runtime class of `system` overrides `hook` (decided when its class registered).
    static bool IsOverride(const IGameSystem& system, GameHook hook);

    const std::vector<SystemRef>& StartingSystems() const { return starting_; }
    const std::vector<SystemRef>& StateEnteringSystems() const { return stateEntering_; }
    const std::vector<SystemRef>& InitingSystems() const { return initing_; }
    const std::vector<SystemRef>& UpdatingSystems() const { return updating_; }
    const std::vector<SystemRef>& LateUpdatingSystems() const { return lateUpdating_; }
    const std::vector<SystemRef>& FixedUpdatingSystems() const { return fixedUpdating_; }
    const std::vector<SystemRef>& TickingSystems() const { return ticking_; }
    const std::vector<SystemRef>& StateExitingSystems() const { return stateExiting_; }
    const std::vector<SystemRef>& GameEndingSystems() const { return gameEnding_; }

private:
    struct Entry {
        SystemRef system;
        uint32_t hooks;
    };
    void PrepareCollections(std::vector<SystemRef> systems);
    void FillFrameLists();
    std::vector<SystemRef> Filter(uint32_t hook) const;

    std::vector<Entry> all_;
    std::vector<SystemRef> starting_, stateEntering_, initing_, updating_, lateUpdating_, fixedUpdating_,
        ticking_, stateExiting_, gameEnding_;
};

}  // namespace Vornel
