#include "framework/signal_bus.h"

namespace Vornel {

SignalBus::Instances& SignalBus::State() {
    static Instances instances;
    return instances;
}

void SignalBus::Clear() {
    Instances& s = State();
    for (auto& [type, signal] : s.live) {
        signal->RemoveAllListeners();
        s.retired.push_back(std::move(signal));
    }
    s.live.clear();
}

}  // namespace Vornel
