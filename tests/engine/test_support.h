#pragma once
// A fresh engine per test, pointed at the shipped assets; the modules a game test world runs
// with; and a log of callback calls.
#include "engine/core/engine.h"
#include "engine/setup/standard_modules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

inline engine::EngineSettings FixtureSettings() {
    engine::EngineSettings s;
    s.assetsRoot = SOULGATE_FIXTURES;
    s.seed = 7;
    return s;
}

// The modules the game runs with, as the app sets them up, with recording services and a fake wall
// clock; a broken module configuration fails the test.
inline engine::StandardModules InstallRecordingModules(engine::Engine& engine) {
    engine::ModuleSetup setup;
    setup.recordingServices = true;
    engine::StandardModules modules;
    std::string error;
    EXPECT_TRUE(engine::InstallStandardModules(engine, setup, modules, error)) << error;
    return modules;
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
