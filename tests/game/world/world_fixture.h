#pragma once
// The shipped game scene run headless, for the world's progression: a returning player's record
// (the test may change it first), the hero moved by writing its transform, enemies killed by
// damage. Stage changes reload the scene as in play.
#include "engine/core/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/asset_store.h"
#include "engine/physics/physics_world.h"
#include "engine/services/recording_analytics.h"
#include "engine/storage/storage_support.h"
#include "engine/test_support.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_module.h"
#include "framework/bootstrap.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "level/enemy_component.h"
#include "level/level_component.h"
#include "level/location_component.h"
#include "player/player_component.h"
#include "world/soul_component.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace world_test {

class GameWorld : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    engine::EngineSettings Settings() const;
    // Stores the record, loads the game scene and runs the frames of the start-up.
    void Start(const std::function<void(Vornel::PlayerData&)>& before = nullptr);

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    }
    void RunFor(double seconds) {
        const double end = engine->time().time + seconds;
        while (engine->time().time < end - 1e-9) engine->Frame(kFrame);
    }

    Vornel::Bootstrap& Boot() { return *Vornel::Bootstrap::Instance(); }
    Vornel::GameData& Game() { return *Boot().GameData(); }
    Vornel::PlayerData& Player() { return *Boot().PlayerData(); }
    Vornel::PlayerComponent& Hero() { return *Game().Player; }
    Vornel::LocationComponent& Location(int n) { return *Game().level->locations[static_cast<size_t>(n)]; }
    Vornel::EnemyComponent& Boss(int n) { return *Location(n).boss; }

    // Puts the hero somewhere at once and lets the contacts follow.
    void Walk(const engine::Vector3& to, int frames = 3);
    // Inside location n, a few steps past its gate.
    engine::Vector3 Inside(int n);
    engine::Vector3 HomePoint() const { return {3, 0, 4}; }
    // Kills the boss of location n with the hero standing in that location.
    void KillBoss(int n);

    std::unique_ptr<Vornel::PlayerData> Stored();

    testing_support::TempDataDir dataDir;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(Settings());
    engine::RecordingAnalytics* analytics = nullptr;
};

}  // namespace world_test
