#pragma once
// A fight in the combat fixtures' arena (tests/fixtures/combat): the real framework, systems, hero
// and enemies on the physics world, run headless. Tests move the hero and enemies by writing their
// transforms (a teleport for movers); contacts follow at the next physics step.
#include "engine/audio/recording_audio.h"
#include "engine/core/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/services/recording_analytics.h"
#include "engine/storage/storage_support.h"
#include "engine/test_support.h"
#include "engine/tween/tween_manager.h"
#include "framework/bootstrap.h"
#include "framework/configs.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "framework/signals.h"
#include "level/enemy_component.h"
#include "level/level_component.h"
#include "player/player_component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace combat_test {

// Times (game seconds) and payloads of a signal, heard from the moment of Listen on.
struct Heard {
    double time;
    float damage;
    bool crit;
    Vornel::EnemyComponent* enemy;
};

class CombatWorld : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    engine::EngineSettings Settings() const {
        engine::EngineSettings s = testing_support::FixtureSettings();
        s.assetsRoot = std::string(SOULGATE_FIXTURES) + "/combat";
        s.dataDir = dataDir.path();
        return s;
    }

    // Loads the arena and runs the frames of the start-up; `before` may change the stored record.
    void Start(const std::function<void(Vornel::PlayerData&)>& before = nullptr);
    // Whether Start switches the level-up check on (off in the arena: an offer stops game time).
    bool levelUps = false;

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    }
    void RunFor(double seconds) {
        const double end = engine->time().time + seconds;
        int stopped = 0;
        while (engine->time().time < end - 1e-9) {
            const double before = engine->time().time;
            engine->Frame(kFrame);
            // A level-up choice stops game time until a card is tapped: fail instead of hanging.
            stopped = engine->time().time > before ? 0 : stopped + 1;
            if (stopped > 600) {
                ADD_FAILURE() << "game time stopped (time scale " << engine->time().timeScale
                              << "): a level-up choice waits for a tap";
                return;
            }
        }
    }
    double Now() const { return engine->time().time; }

    Vornel::Bootstrap& Boot() { return *Vornel::Bootstrap::Instance(); }
    Vornel::GameData& Game() { return *Boot().GameData(); }
    Vornel::PlayerData& Player() { return *Boot().PlayerData(); }
    Vornel::PlayerComponent& Hero() { return *Game().Player; }
    Vornel::EnemyComponent& Enemy(const std::string& name);

    // Puts a mover somewhere at once (its contacts follow at the next step).
    static void Place(engine::Component& c, const engine::Vector3& at) { c.transform().SetPosition(at); }
    // Just inside the hero's attack volume and within reach, `side` units apart from each other.
    engine::Vector3 NearHero(float distance, float side = 0) const;

    // Every SignalEnemyDamaged / SignalDamagePlayer from now on (call after Start: the run clears the bus).
    void ListenToHits();
    std::vector<Heard> hits;         // the hero hitting enemies
    std::vector<Heard> heroStrikes;  // enemies striking the hero
    Vornel::Connections listening;

    // The stored player record as a new process would read it.
    std::unique_ptr<Vornel::PlayerData> Stored();

    testing_support::TempDataDir dataDir;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(Settings());
    engine::RecordingAnalytics* analytics = nullptr;
    engine::RecordingAudio* audio = nullptr;  // what the game's sound system played
};

}  // namespace combat_test
