#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the engine once per frame
// (step 5 of the frame). A routine waits with
//   co_await Wait(seconds)          game time: frozen while the time scale is 0
//   co_await WaitRealtime(seconds)  real time
//   co_await NextFrame()
//   co_await WaitUntil(predicate)   checked once per frame
//   co_await OtherRoutine()         runs a nested routine to its end
// A Wait of 0 or less still yields until the next frame.
#include "engine/compat/coroutine.h"
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

using RoutineHandle = uint64_t;
class RoutineScheduler;

class Routine {
public:
    struct promise_type;
    using Handle = compat::coroutine_handle<promise_type>;

    enum class WaitKind { None, NextFrame, GameTime, RealTime, Until };

    struct promise_type {
        WaitKind kind = WaitKind::None;
        double wakeAt = 0;
        std::function<bool()> until;
        Handle child;                         // nested routine being awaited (owned)
        compat::coroutine_handle<> continuation;  // parent waiting for this one
        // Whose clocks the waits read: set when the routine is started, inherited by nested ones.
        const RoutineScheduler* scheduler = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        compat::suspend_always initial_suspend() noexcept { return {}; }
        compat::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it nested; the parent resumes when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    void Reset();
    Handle handle_;
};

struct WaitAwaiter {
    Routine::WaitKind kind;
    double seconds = 0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return kind == Routine::WaitKind::Until && until && until(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double seconds) { return {Routine::WaitKind::GameTime, seconds, {}}; }
inline WaitAwaiter WaitRealtime(double seconds) { return {Routine::WaitKind::RealTime, seconds, {}}; }
inline WaitAwaiter NextFrame() { return {Routine::WaitKind::NextFrame, 0, {}}; }
inline WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {Routine::WaitKind::Until, 0, std::move(predicate)};
}

// Runs routines for the engine. Owners are checked by the engine through `alive`.
class RoutineScheduler {
public:
    using AliveCheck = std::function<bool()>;
    RoutineScheduler(const double* gameTime, const double* realTime, const uint64_t* frame);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait; returns 0 when it finished at once.
    RoutineHandle Start(Routine routine, uint64_t ownerKey, AliveCheck alive);
    void Stop(RoutineHandle handle);
    void StopOwner(uint64_t ownerKey);
    void StopAll();
    // Resumes every routine whose wait is over; routines started meanwhile wait for the next frame.
    void Tick();
    size_t Count() const;

private:
    struct Entry;
    struct Impl;
    Impl* impl_;
    const double* gameTime_;
    const double* realTime_;
    const uint64_t* frame_;
    friend struct WaitAwaiter;
};

}  // namespace engine
