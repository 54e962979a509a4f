#pragma once
// Sounds synthesised on a thread of their own, so start-up does not wait for them: recipes are made
// in the order they were handed over, and the owner takes the finished samples when it looks (once
// a frame) or waits for the one it needs now. A process held to one core makes them on its own
// thread instead, a slice a frame (Pump): a worker there would take its time out of the frames that
// follow all the same, and making them all at once would hold up the first frame.
#include "engine/audio/synth.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class SynthWorker {
public:
    struct Done {
        uint64_t ticket;
        std::vector<float> samples;
    };

    explicit SynthWorker(bool threaded = SpareCore()) : threaded_(threaded) {}
    // Whether this process may run on more than one core.
    static bool SpareCore();
    // Stops the thread; recipes not yet made are dropped.
    ~SynthWorker();
    SynthWorker(const SynthWorker&) = delete;
    SynthWorker& operator=(const SynthWorker&) = delete;

    // Queues a recipe; the ticket names its samples in Take. Tickets grow from 1.
    uint64_t Add(const SynthSound& sound, int sampleRate);
    // Whether Take has anything to hand back; cheap enough for every frame.
    bool HasDone() const { return hasDone_.load(std::memory_order_acquire); }
    // What is finished since the last call, in ticket order.
    std::vector<Done> Take();
    // Blocks until `ticket` is finished (held to one core: finishes it, and those before it, now).
    void Wait(uint64_t ticket);
    // Held to one core, the next slice of the recipes waiting, a fifth of a millisecond or less of
    // work; nothing on a worker.
    void Pump();
    static constexpr size_t kSlice = 16384;  // SynthJob units a pump

private:
    struct Job {
        uint64_t ticket;
        SynthJob synth;
    };
    void Run();
    // Steps the waiting recipes in order with `budget` units, handing over those finished; on the
    // caller's thread, with the lock held.
    void MakeHere(size_t budget, uint64_t until);
    void Finish(Job& job);

    std::mutex mutex_;
    std::condition_variable wake_;      // the thread: a job or the stop
    std::condition_variable finished_;  // waiters: a job is done
    std::deque<Job> jobs_;
    std::vector<Done> done_;
    uint64_t nextTicket_ = 1;
    uint64_t doneUpTo_ = 0;
    bool stop_ = false;
    const bool threaded_;
    std::atomic<bool> hasDone_{false};
    std::thread thread_;  // started by the first Add
};

}  // namespace engine
