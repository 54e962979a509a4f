#include "engine/audio/synth_worker.h"

#include <sched.h>

#include <thread>
#include <utility>

namespace engine {

SynthWorker::~SynthWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

bool SynthWorker::SpareCore() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set) > 1;
    return std::thread::hardware_concurrency() > 1;
}

uint64_t SynthWorker::Add(const SynthSound& sound, int sampleRate) {
    if (!threaded_) {
        std::vector<int16_t> samples = Synthesize(sound, sampleRate);
        std::lock_guard lock(mutex_);
        const uint64_t ticket = nextTicket_++;
        done_.push_back({ticket, std::move(samples)});
        doneUpTo_ = ticket;
        hasDone_.store(true, std::memory_order_release);
        return ticket;
    }
    uint64_t ticket;
    {
        std::lock_guard lock(mutex_);
        ticket = nextTicket_++;
        jobs_.push_back({ticket, sound, sampleRate});
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
    return ticket;
}

std::vector<SynthWorker::Done> SynthWorker::Take() {
    std::lock_guard lock(mutex_);
    hasDone_.store(false, std::memory_order_release);
    return std::exchange(done_, {});
}

void SynthWorker::Wait(uint64_t ticket) {
    std::unique_lock lock(mutex_);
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
        std::vector<int16_t> samples = Synthesize(job.sound, job.sampleRate);
        lock.lock();
        done_.push_back({job.ticket, std::move(samples)});
        doneUpTo_ = job.ticket;
        hasDone_.store(true, std::memory_order_release);
        finished_.notify_all();
    }
}

}  // namespace engine
