#pragma once
// Which collider pairs are in contact, from one physics step to the next, and the begin, stay and
// end events that follow (gathered during the step, handed out after it).
//
// A pair is named by the registration serials of its two colliders. A collider that leaves the world
// and comes back gets a new serial, so its old contacts can never be mistaken for the new ones: they
// end at the next step without an event, and touching again is a fresh begin.
// Data: contacts in one dense array, found through an open-addressing table of indices that is
// rebuilt at the end of a step that compacted ended contacts away.
#include "engine/math/math.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class ContactKind : uint8_t { Trigger, Collision, Trigger2D };
enum class ContactPhase : uint8_t { Enter, Stay, Exit };

struct ContactPair {
    uint32_t proxy[2] = {0, 0};
    uint32_t serial[2] = {0, 0};
    ContactKind kind = ContactKind::Trigger;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};  // from side 1 towards side 0
};

struct ContactEvent {
    ContactPhase phase;
    ContactPair pair;
};

class ContactTracker {
public:
    // `stays`: whether anyone hears a trigger's stay; without, none is reported.
    void BeginStep(bool stays = true) {
        ++step_;
        stays_ = stays;
    }
    // The pair touches at the end of this step: a begin, or a stay for triggers.
    void Touching(ContactPair pair, std::vector<ContactEvent>& events);
    // The pair touched during the step but no longer does: begin and end at once, unless it was
    // already in contact (then EndStep ends it) or touches now.
    void TouchedInPassing(ContactPair pair, std::vector<ContactEvent>& events);
    // Ends every contact not touched this step; `alive(kind, proxy, serial)` tells whether a
    // collider is still in the world, and contacts of colliders that left end silently. A contact
    // for which `still(pair)` holds was not tested because nothing about it changed: it is kept,
    // with a stay for triggers.
    template <class Alive, class Still>
    void EndStep(Alive&& alive, Still&& still, std::vector<ContactEvent>& events);

    size_t size() const { return contacts_.size(); }

private:
    struct Entry {
        uint64_t key;
        ContactPair pair;
        uint64_t step;
        bool passing;  // began and ended within this step: not kept
    };
    static uint64_t Key(const ContactPair& p) { return (static_cast<uint64_t>(p.serial[0]) << 32) | p.serial[1]; }
    static void Order(ContactPair& p);
    Entry* Find(uint64_t key);
    void Add(const Entry& e);
    void Rebuild(size_t capacity);

    std::vector<Entry> contacts_;
    std::vector<int32_t> table_;  // indices into contacts_, -1 for free; a power of two in size
    uint64_t step_ = 0;
    bool stays_ = true;
};

template <class Alive, class Still>
void ContactTracker::EndStep(Alive&& alive, Still&& still, std::vector<ContactEvent>& events) {
    size_t kept = 0;
    for (Entry& e : contacts_) {
        if (e.passing) continue;
        if (e.step != step_ && still(e.pair)) {
            e.step = step_;
            if (e.pair.kind == ContactKind::Trigger && stays_) events.push_back({ContactPhase::Stay, e.pair});
        }
        if (e.step == step_) {
            if (&contacts_[kept] != &e) contacts_[kept] = e;  // until the first drop, each stays put
            ++kept;
            continue;
        }
        const ContactPair& p = e.pair;
        if (alive(p.kind, p.proxy[0], p.serial[0]) && alive(p.kind, p.proxy[1], p.serial[1]))
            events.push_back({ContactPhase::Exit, p});
    }
    // The table still holds every index when nothing was dropped.
    if (kept == contacts_.size()) return;
    contacts_.resize(kept);
    Rebuild(table_.size());
}

}  // namespace engine
