#pragma once
// A finite state machine over keyed states. It knows nothing of what a state does: it keeps the states
// in registration order, remembers the current one and announces every exit and entry.
#include "engine/core/event.h"
#include "engine/log/log.h"
#include "framework/enum_name.h"
#include "framework/log_extensions.h"

#include <memory>
#include <utility>
#include <vector>

namespace Vornel {

template <class TKey, class TState>
class FSMProcessor {
public:
    engine::Event<TKey> OnStateEnter;  // after the new state has become current
    engine::Event<TKey> OnStateExit;   // before the current state is replaced

    TKey CurrentStateKey() const { return currentStateKey_; }
    // Null until the first change.
    TState* CurrentState() const { return currentState_.get(); }
    const std::shared_ptr<TState>& CurrentStatePtr() const { return currentState_; }

    // An unregistered key changes nothing and says so.
    void ChangeState(TKey key) {
        std::shared_ptr<TState> next = Find(key);
        if (!next) {
            engine::log::Error("FSMProcessor: no state " + EnumName(key) + " is registered; the state stays");
            return;
        }
        if (currentState_) OnStateExit.Invoke(currentStateKey_);
        LogExtensions::Log("State changed to <color=orange>" + EnumName(key) + "</color>");
        currentState_ = std::move(next);
        currentStateKey_ = key;
        OnStateEnter.Invoke(key);
    }

    // A second registration under a key already taken is ignored; the first state stays.
    void AddState(TKey key, std::shared_ptr<TState> state) {
        if (Find(key)) return;
        states_.emplace_back(key, std::move(state));
    }

    TState* GetState(TKey key) const { return Find(key).get(); }
    std::shared_ptr<TState> GetStatePtr(TKey key) const { return Find(key); }
    bool HasState(TKey key) const { return Find(key) != nullptr; }

    std::vector<TState*> GetAllStates() const {
        std::vector<TState*> all;
        for (const auto& [k, s] : states_) all.push_back(s.get());
        return all;
    }

private:
    std::shared_ptr<TState> Find(TKey key) const {
        for (const auto& [k, s] : states_)
            if (k == key) return s;
        return nullptr;
    }

    TKey currentStateKey_{};
    std::shared_ptr<TState> currentState_;
    std::vector<std::pair<TKey, std::shared_ptr<TState>>> states_;
};

}  // namespace Vornel
