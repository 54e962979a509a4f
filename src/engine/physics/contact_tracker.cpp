/*
 * Turns the touches reported in a step into Enter, Stay and Exit events by remembering known
 * contacts. The contacts lie in one array, and a hash table with linear probing holds their
 * indices, -1 marking a free place. Both entry points order the pair before taking its key, so
 * either order of the two colliders finds the same contact.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace engine {

namespace {
size_t Slot(uint64_t key, size_t mask) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask; }
}  // namespace

// The lower serial goes first; the normal runs between the two, so it flips with them.
void ContactTracker::Order(ContactPair& p) {
    if (p.serial[0] < p.serial[1]) return;
    std::swap(p.proxy[0], p.proxy[1]);
    std::swap(p.serial[0], p.serial[1]);
    p.normal = -p.normal;
}

ContactTracker::Entry* ContactTracker::Find(uint64_t key) {
    if (table_.empty()) return nullptr;
    const size_t mask = table_.size() - 1;
    for (size_t s = Slot(key, mask);; s = (s + 1) & mask) {
        int32_t i = table_[s];
        if (i < 0) return nullptr;
        if (contacts_[i].key == key) return &contacts_[i];
    }
}

void ContactTracker::Add(const Entry& e) {
    contacts_.push_back(e);
    // At most half the table is filled, so a probe meets a free place and ends. The 33rd contact
    // makes 66 > 64 and doubles the table to 128.
    if (contacts_.size() * 2 > table_.size()) {
        Rebuild(std::max<size_t>(64, table_.size() * 2));
        return;
    }
    const size_t mask = table_.size() - 1;
    size_t s = Slot(e.key, mask);
    while (table_[s] >= 0) s = (s + 1) & mask;
    table_[s] = static_cast<int32_t>(contacts_.size() - 1);
}

void ContactTracker::Rebuild(size_t capacity) {
    // The mask needs a power of two: 100 contacts ask for 200 and get 256.
    capacity = std::bit_ceil(std::max({capacity, contacts_.size() * 2, size_t{64}}));
    table_.assign(capacity, -1);
    const size_t mask = capacity - 1;
    for (size_t i = 0; i < contacts_.size(); ++i) {
        size_t s = Slot(contacts_[i].key, mask);
        while (table_[s] >= 0) s = (s + 1) & mask;
        table_[s] = static_cast<int32_t>(i);
    }
}

void ContactTracker::Touching(ContactPair pair, std::vector<ContactEvent>& events) {
    Order(pair);
    const uint64_t key = Key(pair);
    Entry* e = Find(key);
    if (!e) {
        Add({key, pair, step_, false});
        events.push_back({ContactPhase::Enter, pair});
        return;
    }
    if (e->pair.kind != pair.kind) {
        // A collider switched between trigger and solid: the old kind of contact ends.
        events.push_back({ContactPhase::Exit, e->pair});
        events.push_back({ContactPhase::Enter, pair});
    } else if (pair.kind == ContactKind::Trigger && e->step != step_ && stays_) {
        events.push_back({ContactPhase::Stay, pair});
    }
    // Stamping the step means a second touch in the same step gives no further Stay.
    e->pair = pair;
    e->step = step_;
}

void ContactTracker::TouchedInPassing(ContactPair pair, std::vector<ContactEvent>& events) {
    Order(pair);
    const uint64_t key = Key(pair);
    // A known contact is left as it is, its step included.
    if (Find(key)) return;
    Add({key, pair, step_, true});
    events.push_back({ContactPhase::Enter, pair});
    events.push_back({ContactPhase::Exit, pair});
}

}  // namespace engine
