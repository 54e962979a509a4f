#pragma once
// A fresh engine per test, pointed at the shipped assets, and a log of callback calls.
#include "engine/core/engine.h"

#include <string>
#include <vector>

namespace testing_support {

inline engine::EngineSettings FixtureSettings() {
    engine::EngineSettings s;
    s.assetsRoot = SOULGATE_FIXTURES;
    s.seed = 7;
    return s;
}

// Calls recorded as "<object name>.<callback>".
struct CallLog {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    void Clear() { lines.clear(); }
};

inline CallLog& Calls() {
    static CallLog log;
    return log;
}

}  // namespace testing_support
