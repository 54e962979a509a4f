#pragma once
// The framework's debug channel (the state machine's change line goes here). It writes debug lines,
// which the device build silences.
#include <string_view>

namespace Vornel {

struct LogExtensions {
    static void Log(std::string_view message);
};

}  // namespace Vornel
