#pragma once
// The shipped game scene, headless, with the modules the game runs with (the standard set, with
// recording services and a fake wall clock). Tests put the hero somewhere by writing its transform (contacts follow at the next
// physics step) and press screen buttons through Button::Click, as a completed tap does.
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/services/recording_analytics.h"
#include "engine/storage/storage_support.h"
#include "engine/storage/stored_record.h"
#include "engine/test_support.h"
#include "engine/ui/ui_module.h"
#include "framework/bootstrap.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "framework/player_data_installer.h"
#include "level/cage_component.h"
#include "level/enemy_component.h"
#include "level/npcs_component.h"
#include "player/player_component.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace rescue_test {

class RescueWorld : public ::testing::Test {
protected:
    engine::EngineSettings Settings() const {
        engine::EngineSettings s;
        s.assetsRoot = SOULGATE_ASSETS;
        s.dataDir = dataDir.path();
        s.seed = 5;
        s.fps = 60;
        return s;
    }

    // Loads the game scene over a stored record of a returning player that `before` may change.
    void Start(const std::function<void(Vornel::PlayerData&)>& before = nullptr) {
        Vornel::PlayerData stored;
        stored.FirstLaunch = true;
        stored.weapon = "Rusty Sword";
        stored.maxHealth = 30;
        stored.teleported = true;  // no arrival walk from the altar: the hero stands at the start
        if (before) before(stored);
        engine::SaveRecord(engine->preferences(), Vornel::PlayerDataInstaller::saveKey, stored);
        analytics = testing_support::InstallRecordingModules(*engine).recordingAnalytics;
        std::string error;
        ASSERT_TRUE(engine->LoadSceneNow("scenes/game.scene.json", error)) << error;
        Frames(2);
        ASSERT_NE(Vornel::Bootstrap::Instance(), nullptr);
        ASSERT_EQ(Boot().startupError(), "");
        ASSERT_TRUE(Game().npcs);
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    Vornel::Bootstrap& Boot() { return *Vornel::Bootstrap::Instance(); }
    Vornel::GameData& Game() { return *Boot().GameData(); }
    Vornel::PlayerData& Player() { return *Boot().PlayerData(); }
    Vornel::PlayerComponent& Hero() { return *Game().Player; }
    Vornel::NPCsComponent& Npcs() { return *Game().npcs; }
    Vornel::CageComponent& MasterCage() { return *Npcs().masterCagePoint; }
    Vornel::CageComponent& GirlCage() { return *Npcs().girlCagePoint; }

    // The hero at `at` (a teleport); its contacts change at the next physics step.
    void PutHero(const engine::Vector3& at) {
        Hero().transform().SetPosition(at);
        Frames(3);
    }
    // In front of a cage's door, and far from every cage.
    engine::Vector3 DoorOf(const Vornel::CageComponent& cage) const {
        return cage.transform().TransformPoint({0, 0, 2.1f});
    }
    void PutHeroAway() { PutHero({2, 0, -4}); }

    Vornel::EnemyComponent& Enemy(const std::string& name) {
        Vornel::EnemyComponent* found = nullptr;
        engine->ForEachObject(true, [&](engine::GameObject* g) {
            if (!found && g->name == name) found = g->GetComponent<Vornel::EnemyComponent>();
        });
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    void KillEnemy(const std::string& name) {
        Vornel::EnemyComponent& e = Enemy(name);
        if (e.health > 0) e.Damage(e.health + 1000);
    }

    std::unique_ptr<Vornel::PlayerData> Stored() {
        auto record = std::make_unique<Vornel::PlayerData>();
        EXPECT_EQ(engine::ReadRecord(engine->preferences(), Vornel::PlayerDataInstaller::saveKey, *record),
                  engine::RecordRead::Loaded);
        return record;
    }

    testing_support::TempDataDir dataDir;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(Settings());
    engine::RecordingAnalytics* analytics = nullptr;
};

}  // namespace rescue_test
