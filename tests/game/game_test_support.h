/*
 * Builds an engine on the fixture files, installs the recording modules in it and gives tests
 * short ways to load a scene and let time pass. A test makes a World on a data dir, calls Load,
 * then moves on with Frames or Seconds. The game's own data is reached through
 * Bootstrap::Instance(), which is dereferenced unchecked, so a Bootstrap must exist before
 * bootstrap, game or player is called.
 */
#pragma once
// A headless game world for tests: an engine on the game fixtures (tests/fixtures/game) with its
// own data dir and the modules the game runs with, set up as the game sets them up, with
// recording analytics, audio and haptics.
#include "engine/audio/recording_audio.h"
#include "engine/core/engine.h"
#include "engine/haptics/haptics_service.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/services/recording_analytics.h"
#include "engine/setup/standard_modules.h"
#include "engine/storage/storage_support.h"
#include "engine/test_support.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_module.h"
#include "framework/bootstrap.h"
#include "framework/game_data.h"
#include "framework/player_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace game_testing {

using testing_support::TempDir;

inline engine::EngineSettings GameSettings(const std::filesystem::path& dataDir) {
    engine::EngineSettings s;
    s.assetsRoot = std::string(SOULGATE_FIXTURES) + "/game";
    s.dataDir = dataDir;
    // A fixed seed makes the engine's random choices repeat from run to run.
    s.seed = 3;
    s.fps = 60;
    return s;
}

class World {
public:
    explicit World(const std::filesystem::path& dataDir) : engine(GameSettings(dataDir)) {
        const engine::StandardModules modules = testing_support::InstallRecordingModules(engine);
        input = modules.input;
        physics = modules.physics;
        analytics = modules.recordingAnalytics;
        ui = modules.ui;
        audio = modules.recordingAudio;
        haptics = modules.recordingHaptics;
    }

    bool Load(const std::string& scene) {
        std::string error;
        bool ok = engine.LoadSceneNow(scene, error);
        // EXPECT only records the failure, so a caller that cannot go on without the scene should
        // ASSERT the returned value.
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    // Rounds to the nearest frame: 2.8 s is 168 frames. The cast alone would lose a frame whenever
    // the product fell a hair short.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    Vornel::Bootstrap& bootstrap() { return *Vornel::Bootstrap::Instance(); }
    Vornel::GameData& game() { return *bootstrap().GameData(); }
    Vornel::PlayerData& player() { return *bootstrap().PlayerData(); }

    engine::Engine engine;
    // Filled in by the constructor with the modules of engine; World does not delete them.
    engine::Input* input = nullptr;
    engine::PhysicsWorld* physics = nullptr;
    engine::ui::UiModule* ui = nullptr;
    engine::RecordingAnalytics* analytics = nullptr;
    engine::RecordingAudio* audio = nullptr;
    engine::RecordingHaptics* haptics = nullptr;
};

}  // namespace game_testing
