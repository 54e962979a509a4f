/*
 * Runs coroutines as chains: a routine that awaits another stores it as its child, and the
 * innermost one, the leaf, holds the wait. Start runs a routine to its first wait and lists it;
 * Tick then checks each leaf's wait against the shared clocks and resumes it when due. Settle
 * hands control back up the chain when a leaf ends. Stopping destroys the chain and empties the
 * entry's root, and Tick removes such entries at the end of its walk.
 */
#include "engine/routine/routine.h"

#include "engine/log/log.h"

#include <cstdlib>
#include <exception>
#include <vector>

namespace engine {

namespace {
Routine::Handle Leaf(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

// Promises hold plain handles, so destroying a parent does not free its child. The innermost goes
// first because its frame may refer to data in its parent's.
void DestroyChain(Routine::Handle h) {
    if (!h) return;
    DestroyChain(h.promise().child);
    h.promise().child = {};
    h.destroy();
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
    log::Error("a routine threw an exception; the game does not use exceptions");
    std::abort();
}

void Routine::Reset() {
    if (handle_) DestroyChain(handle_);
    handle_ = {};
}

void Routine::await_suspend(Handle parent) noexcept {
    // Ownership moves from the awaited Routine to the parent's promise. Otherwise that object's
    // destructor would destroy the frame a second time after Settle.
    Handle child = Release();
    parent.promise().child = child;
    parent.promise().kind = WaitKind::None;
    child.promise().continuation = parent;
    // Must be set before the resume below, since the child's first wait reads its clocks through
    // it.
    child.promise().scheduler = parent.promise().scheduler;
    // The child runs at once up to its first wait, as a started routine would.
    child.resume();
    // A child that finished at once is collected by the scheduler's walk on the same call.
}

// An empty root marks a stopped or finished routine; an empty alive means no owner check.
struct RoutineScheduler::Entry {
    RoutineHandle id;
    uint64_t owner;
    Routine::Handle root;
    AliveCheck alive;
    uint64_t startFrame;
};

struct RoutineScheduler::Impl {
    std::vector<Entry> entries;
    // Starts at 1 because Start returns 0 for a routine that is not left running.
    RoutineHandle nextId = 1;
    bool ticking = false;
};

// The clocks are read through these pointers at each use, so they must outlive the scheduler.
RoutineScheduler::RoutineScheduler(const double* gameTime, const double* realTime, const uint64_t* frame)
    : impl_(new Impl), gameTime_(gameTime), realTime_(realTime), frame_(frame) {}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
    delete impl_;
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.kind = kind;
    const RoutineScheduler* s = p.scheduler;
    // Stored as an absolute time: Wait(2.5) at game time 10 wakes at 12.5.
    if (kind == Routine::WaitKind::GameTime) p.wakeAt = (s ? *s->gameTime_ : 0) + seconds;
    if (kind == Routine::WaitKind::RealTime) p.wakeAt = (s ? *s->realTime_ : 0) + seconds;
    // A non-positive wait still yields for one frame.
    if ((kind == Routine::WaitKind::GameTime || kind == Routine::WaitKind::RealTime) && seconds <= 0)
        p.kind = Routine::WaitKind::NextFrame;
    // Moved to the promise, where Tick can reach it; for other waits this clears any old
    // predicate.
    p.until = std::move(until);
}

namespace {
// Resumes finished children's parents until the chain waits again. True when the whole routine is done.
bool Settle(Routine::Handle root) {
    for (;;) {
        Routine::Handle leaf = Leaf(root);
        if (!leaf.done()) return false;
        if (leaf == root) return true;
        auto parent = Routine::Handle::from_address(leaf.promise().continuation.address());
        // Cleared before the parent resumes, as the parent may await a new child at once.
        parent.promise().child = {};
        leaf.destroy();
        parent.resume();
    }
}
}  // namespace

RoutineHandle RoutineScheduler::Start(Routine routine, uint64_t ownerKey, AliveCheck alive) {
    if (!routine.Valid()) return 0;
    Routine::Handle h = routine.Release();
    h.promise().scheduler = this;
    h.resume();
    if (Settle(h)) {
        DestroyChain(h);
        return 0;
    }
    RoutineHandle id = impl_->nextId++;
    impl_->entries.push_back({id, ownerKey, h, std::move(alive), *frame_});
    return id;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : impl_->entries)
        if (e.id == handle && e.root) {
            DestroyChain(e.root);
            e.root = {};
        }
}

void RoutineScheduler::StopOwner(uint64_t ownerKey) {
    for (auto& e : impl_->entries)
        if (e.owner == ownerKey && e.root) {
            DestroyChain(e.root);
            e.root = {};
        }
}

void RoutineScheduler::StopAll() {
    for (auto& e : impl_->entries)
        if (e.root) DestroyChain(e.root);
    impl_->entries.clear();
}

void RoutineScheduler::Tick() {
    auto& entries = impl_->entries;
    size_t n = entries.size();  // routines started during this walk wait for the next frame
    // Walks by index because a resumed routine may call Start, which can reallocate the list.
    for (size_t i = 0; i < n; ++i) {
        if (!entries[i].root) continue;
        if (entries[i].alive && !entries[i].alive()) {
            DestroyChain(entries[i].root);
            entries[i].root = {};
            continue;
        }
        // It already ran to its first wait this frame; resuming it now would run it twice.
        if (entries[i].startFrame == *frame_) continue;
        Routine::Handle leaf = Leaf(entries[i].root);
        auto& p = leaf.promise();
        bool ready = false;
        switch (p.kind) {
            case Routine::WaitKind::None:
            case Routine::WaitKind::NextFrame: ready = true; break;
            // The tolerance absorbs rounding: ten steps of 0.1 add up to just under 1.0, and
            // Wait(1.0) would otherwise take an extra frame.
            case Routine::WaitKind::GameTime: ready = *gameTime_ >= p.wakeAt - 1e-9; break;
            case Routine::WaitKind::RealTime: ready = *realTime_ >= p.wakeAt - 1e-9; break;
            case Routine::WaitKind::Until: ready = !p.until || p.until(); break;
        }
        if (!ready) continue;
        // Cleared before the resume, which may store a new predicate that clearing later would
        // wipe out.
        p.until = nullptr;
        leaf.resume();
        // The resumed code may have stopped this very routine or grown the list.
        if (!entries[i].root) continue;
        if (Settle(entries[i].root)) {
            DestroyChain(entries[i].root);
            entries[i].root = {};
        }
    }
    std::erase_if(entries, [](const Entry& e) { return !e.root; });
}

size_t RoutineScheduler::Count() const {
    size_t c = 0;
    // Entries stopped since the last Tick are still listed, so they are left out here.
    for (auto& e : impl_->entries) c += e.root ? 1 : 0;
    return c;
}

}  // namespace engine
