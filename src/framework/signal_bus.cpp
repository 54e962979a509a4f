/*
 * Holds the bus's shared state in a function-local static, built on first use.
 */
#include "framework/signal_bus.h"

namespace Vornel {

SignalBus::Instances& SignalBus::State() {
    static Instances instances;
    return instances;
}

size_t SignalBus::ListenerTotal() {
    size_t total = 0;
    for (const auto& [type, signal] : State().live) total += signal->ListenerCount();
    return total;
}

void SignalBus::Clear() {
    Instances& s = State();
    for (auto& [type, signal] : s.live) {
        signal->RemoveAllListeners();
        s.retired.push_back(std::move(signal));
    }
    // The moves above left null pointers in the map, which Get would dereference.
    s.live.clear();
}

}  // namespace Vornel
