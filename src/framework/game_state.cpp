/*
 * Runs the systems of a game state by calling each hook only on the systems that have it. Setup
 * joins the systems of the state and its substates, and Data sorts them into one list per hook,
 * which the public methods then walk in order. Any change to the set of states builds a new Data
 * instead of editing the old one.
 */
#include "framework/game_state.h"

#include "engine/core/engine.h"

namespace Vornel {

// The cast gives null for a system that is not a Component; system_ is set either way.
SystemRef::SystemRef(IGameSystem& system)
    : component_(dynamic_cast<engine::Component*>(&system)), system_(&system) {}

// ---------------------------------------------------------------- Data

std::shared_ptr<GameState::Data> GameState::Data::Create(std::vector<SystemRef> systems) {
    auto data = std::shared_ptr<Data>(new Data());
    data->PrepareCollections(std::move(systems));
    // A state rebuilt before the fill runs drops this Data; the fill then has nothing to do.
    engine::Engine::Get().Post([weak = std::weak_ptr<Data>(data)] {
        if (auto d = weak.lock()) d->FillFrameLists();
    });
    return data;
}

bool GameState::Data::IsOverride(const IGameSystem& system, GameHook hook) {
    return (SystemHooksOf(system) & hook) != 0;
}

void GameState::Data::PrepareCollections(std::vector<SystemRef> systems) {
    all_.clear();
    for (SystemRef& s : systems) {
        IGameSystem* sys = s.Get();
        // A system that is already gone gets an empty mask and so lands in no list.
        all_.push_back({s, sys ? SystemHooksOf(*sys) : 0u});
    }
    starting_ = Filter(kHookGameStart);
    stateEntering_ = Filter(kHookStateEnter);
    initing_ = Filter(kHookInit);
    stateExiting_ = Filter(kHookStateExit);
    gameEnding_ = Filter(kHookGameEnd);
}

void GameState::Data::FillFrameLists() {
    updating_ = Filter(kHookUpdate);
    lateUpdating_ = Filter(kHookLateUpdate);
    fixedUpdating_ = Filter(kHookFixedUpdate);
    ticking_ = Filter(kHookCustomTick);
}

std::vector<SystemRef> GameState::Data::Filter(uint32_t hook) const {
    std::vector<SystemRef> out;
    for (const Entry& e : all_)
        if (e.hooks & hook) out.push_back(e.system);
    return out;
}

// ---------------------------------------------------------------- GameState

namespace {
// Walks a list the state holds now; a hook that rebuilds the state's lists does not disturb it.
template <class Fn>
void CallEach(const std::shared_ptr<GameState::Data>& data,
              const std::vector<SystemRef>& (GameState::Data::*list)() const, Fn call) {
    // data refers to the state's own member, which Setup replaces; this copy keeps the old lists
    // alive until the walk ends.
    std::shared_ptr<GameState::Data> keep = data;
    for (const SystemRef& s : ((*keep).*list)())
        if (IGameSystem* sys = s.Get()) call(*sys);
}
}  // namespace

// The list begins with this, so the object must stay at its address.
GameState::GameState(GameStateID id, std::vector<SystemRef> systems)
    : ID(id), Systems(std::move(systems)), statesIncludingSubstates_{this} {
    Setup();
}

// Wraps what is there: state S with A before and B after runs A, S, B, and a later call with C in
// front gives C, A, S, B. Call it before the first Init, because isInited_ is not reset and
// systems added later would miss OnInit.
void GameState::ContactStates(const std::vector<const GameState*>& statesInTheBegining,
                              const std::vector<const GameState*>& statesInTheEnd) {
    std::vector<const GameState*> all = statesInTheBegining;
    all.insert(all.end(), statesIncludingSubstates_.begin(), statesIncludingSubstates_.end());
    all.insert(all.end(), statesInTheEnd.begin(), statesInTheEnd.end());
    statesIncludingSubstates_ = std::move(all);
    Setup();
}

void GameState::Setup() {
    // Only each state's own systems: a substate's own substates are not followed.
    std::vector<SystemRef> combined;
    for (const GameState* s : statesIncludingSubstates_)
        combined.insert(combined.end(), s->Systems.begin(), s->Systems.end());
    data_ = Data::Create(std::move(combined));
}

void GameState::GameStart() {
    CallEach(data_, &Data::StartingSystems, [](IGameSystem& s) { s.OnGameStart(); });
}

void GameState::GameEnd() {
    CallEach(data_, &Data::GameEndingSystems, [](IGameSystem& s) { s.OnGameEnd(); });
}

void GameState::Init() {
    if (isInited_) return;
    CallEach(data_, &Data::InitingSystems, [](IGameSystem& s) { s.OnInit(); });
    isInited_ = true;
}

// Init comes first, so OnInit has reached the systems before any OnStateEnter. On a second entry
// it returns at once and only OnStateEnter runs.
void GameState::EnterState(GameStateID id) {
    if (id != ID) return;
    Init();
    CallEach(data_, &Data::StateEnteringSystems, [](IGameSystem& s) { s.OnStateEnter(); });
}

void GameState::ExitState(GameStateID id) {
    if (id != ID) return;
    CallEach(data_, &Data::StateExitingSystems, [](IGameSystem& s) { s.OnStateExit(); });
}

void GameState::Update() {
    CallEach(data_, &Data::UpdatingSystems, [](IGameSystem& s) { s.OnUpdate(); });
}

void GameState::LateUpdate() {
    CallEach(data_, &Data::LateUpdatingSystems, [](IGameSystem& s) { s.OnLateUpdate(); });
}

void GameState::FixedUpdate() {
    CallEach(data_, &Data::FixedUpdatingSystems, [](IGameSystem& s) { s.OnFixedUpdate(); });
}

void GameState::CustomTick() {
    CallEach(data_, &Data::TickingSystems, [](IGameSystem& s) { s.OnCustomTick(); });
}

}  // namespace Vornel
