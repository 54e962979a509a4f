/*
 * Tracks the live buses in order of creation, so Current() finds the newest and falls back to the
 * one before it when that goes.
 */
#include "framework/signal_bus.h"

#include <algorithm>

namespace Vornel {

namespace {
std::vector<SignalBus*>& LiveBuses() {
    static std::vector<SignalBus*> live;
    return live;
}
}  // namespace

SignalBus::SignalBus() { LiveBuses().push_back(this); }

SignalBus::~SignalBus() { std::erase(LiveBuses(), this); }

SignalBus& SignalBus::Current() {
    // The tag constructor does not add this bus to the live list, so it never hides a run's bus.
    static SignalBus outside{OutsideEveryRun{}};
    auto& live = LiveBuses();
    return live.empty() ? outside : *live.back();
}

size_t SignalBus::ListenerCount() const {
    size_t total = 0;
    for (const auto& [type, signal] : signals_) total += signal->ListenerCount();
    return total;
}

}  // namespace Vornel
