#include "engine/physics/contact_tracker.h"

#include <utility>

namespace engine {

void ContactTracker::Order(ContactPair& p) {
    if (p.serial[0] < p.serial[1]) return;
    std::swap(p.proxy[0], p.proxy[1]);
    std::swap(p.serial[0], p.serial[1]);
    p.normal = -p.normal;
}

void ContactTracker::Touching(ContactPair pair, std::vector<ContactEvent>& events) {
    Order(pair);
    auto [it, added] = contacts_.try_emplace(Key(pair), Entry{pair, step_});
    Entry& e = it->second;
    if (added) {
        events.push_back({ContactPhase::Enter, pair});
        return;
    }
    if (e.pair.kind != pair.kind) {
        // A collider switched between trigger and solid: the old kind of contact ends.
        events.push_back({ContactPhase::Exit, e.pair});
        events.push_back({ContactPhase::Enter, pair});
    } else if (pair.kind == ContactKind::Trigger && e.step != step_) {
        events.push_back({ContactPhase::Stay, pair});
    }
    e = {pair, step_};
}

void ContactTracker::TouchedInPassing(ContactPair pair, std::vector<ContactEvent>& events) {
    Order(pair);
    uint64_t key = Key(pair);
    if (contacts_.count(key) || !passed_.insert(key).second) return;
    events.push_back({ContactPhase::Enter, pair});
    events.push_back({ContactPhase::Exit, pair});
}

}  // namespace engine
