/*
 * Queues sound recipes under growing tickets and makes them in order, either on a thread started
 * by the first Add or, without one, on the caller's thread in Pump and Wait. Finished samples
 * gather in done_ until Take empties it. One mutex guards the queue, the results and the counters;
 * the thread lets go of it while it synthesises, so Add and Take need not wait for a sound.
 */
#include "engine/audio/synth_worker.h"

#include "engine/compat/threads.h"

#include <sched.h>

#include <thread>
#include <utility>

namespace engine {

SynthWorker::~SynthWorker() {
    {
        // Set under the lock, so the thread cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

bool SynthWorker::SpareCore() {
    if (!compat::kThreads) return false;
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set) > 1;
    return std::thread::hardware_concurrency() > 1;
}

uint64_t SynthWorker::Add(const SynthSound& sound, int sampleRate) {
    uint64_t ticket;
    {
        std::lock_guard lock(mutex_);
        ticket = nextTicket_++;
        jobs_.push_back({ticket, SynthJob(sound, sampleRate)});
        if (!threaded_) return ticket;
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
    return ticket;
}

void SynthWorker::Pump() {
    if (threaded_) return;
    std::lock_guard lock(mutex_);
    // Tickets start at 1, so an `until` of 0 forces none and the budget alone decides.
    MakeHere(kSlice, 0);
}

// Wait(5) with 4, 5 and 6 queued makes 4 and 5 whole, then stops at 6 on its budget of 0.
void SynthWorker::MakeHere(size_t budget, uint64_t until) {
    while (!jobs_.empty()) {
        Job& job = jobs_.front();
        if (job.ticket <= until)
            job.synth.Step(SIZE_MAX);
        else if (budget == 0)
            return;
        else
            budget = job.synth.Step(budget);  // a short recipe leaves the rest to the next
        if (!job.synth.done()) return;
        Finish(job);
        jobs_.pop_front();
    }
}

void SynthWorker::Finish(Job& job) {
    done_.push_back({job.ticket, job.synth.TakeSamples()});
    // Jobs finish in queue order, so this covers every earlier ticket too.
    doneUpTo_ = job.ticket;
    hasDone_.store(true, std::memory_order_release);
}

std::vector<SynthWorker::Done> SynthWorker::Take() {
    std::lock_guard lock(mutex_);
    hasDone_.store(false, std::memory_order_release);
    return std::exchange(done_, {});
}

void SynthWorker::Wait(uint64_t ticket) {
    std::unique_lock lock(mutex_);
    if (!threaded_) {
        if (ticket < nextTicket_) MakeHere(0, ticket);
        return;
    }
    // A ticket never handed out returns at once instead of blocking for good.
    finished_.wait(lock, [&] { return doneUpTo_ >= ticket || ticket >= nextTicket_; });
}

void SynthWorker::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job.synth.Step(SIZE_MAX);
        lock.lock();
        Finish(job);
        finished_.notify_all();
    }
}

}  // namespace engine
