#pragma once
// The shipped game for a benchmark: an engine on the shipped assets with a data dir of its own
// (removed afterwards), and the modules and the game scene loaded as the game loads them, with
// recording services (no devices, no network). A set-up that fails stops the benchmark.
#include "engine/core/engine.h"
#include "engine/setup/standard_modules.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

struct ShippedGame {
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;

    ShippedGame() {
        std::string pattern = (std::filesystem::temp_directory_path() / "soulgate-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        engine::EngineSettings s;
        s.assetsRoot = SOULGATE_ASSETS;
        s.dataDir = dir;
        engine = std::make_unique<engine::Engine>(s);
    }
    ~ShippedGame() {
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    // After anything stored beforehand (a saved record).
    void Load(const char* benchmark) {
        engine::ModuleSetup setup;
        setup.recordingServices = true;
        engine::StandardModules modules;
        std::string error;
        if (!engine::InstallStandardModules(*engine, setup, modules, error) ||
            !engine->LoadSceneNow("scenes/game.scene.json", error)) {
            std::fprintf(stderr, "%s: %s\n", benchmark, error.c_str());
            std::abort();
        }
    }
};
