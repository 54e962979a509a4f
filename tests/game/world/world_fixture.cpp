/*
 * Sets up a run of the game scene from a stored player record and then steers it by moving the
 * hero and dealing damage. Start has to come before the movement and boss helpers, because they
 * reach the hero and the level through the Bootstrap that the loaded scene creates. Changes made
 * here take effect in game only as frames are run.
 */
#include "game/world/world_fixture.h"

#include "engine/scene/asset_store.h"
#include "engine/storage/stored_record.h"
#include "framework/configs.h"
#include "framework/player_data_installer.h"
#include "level/gates_component.h"

namespace world_test {

// Also called by the initializer of the engine member. That works because dataDir is declared
// before engine and so already exists.
engine::EngineSettings GameWorld::Settings() const {
    engine::EngineSettings s = testing_support::FixtureSettings();
    s.assetsRoot = SOULGATE_ASSETS;
    s.dataDir = dataDir.path();
    return s;
}

void GameWorld::Start(const std::function<void(Vornel::PlayerData&)>& before) {
    Vornel::PlayerData stored;
    stored.FirstLaunch = true;
    stored.teleported = true;
    stored.maxHealth = 100;
    if (before) before(stored);
    // Has to be saved before the scene loads, since start-up reads the player from this record.
    engine::SaveRecord(engine->preferences(), Vornel::PlayerDataInstaller::saveKey, stored);
    analytics = testing_support::InstallRecordingModules(*engine).recordingAnalytics;
    std::string error;
    ASSERT_TRUE(engine->LoadBuildList(error)) << error;
    ASSERT_TRUE(engine->LoadSceneNow("scenes/game.scene.json", error)) << error;
    // A level-up offer stops game time until a card is tapped: these runs never meet one. The
    // configuration asset outlives scene reloads, so restarts keep it.
    auto* experience = engine->assets().Load<Vornel::ExperienceConfig>("configs/balance/experience_config", error);
    ASSERT_NE(experience, nullptr) << error;
    experience->expFirstLevel = experience->expAddPerLevel = 1e9f;
    Frames(2);
    ASSERT_NE(Vornel::Bootstrap::Instance(), nullptr);
    ASSERT_EQ(Boot().startupError(), "");
    ASSERT_TRUE(Game().Player);
}

void GameWorld::Walk(const engine::Vector3& to, int frames) {
    Hero().transform().SetPosition(to);
    Frames(frames);
}

// Steps 3 units from the first gate towards the location's centre, on the ground. With the gate at
// z = 10 and the centre at z = 20 on the same x, the result is z = 13. The location needs at least
// one gate, and the gate must not share the centre's x and z, or there is no direction to follow.
engine::Vector3 GameWorld::Inside(int n) {
    Vornel::LocationComponent& l = Location(n);
    const engine::Vector3 gate = l.gates.front()->transform().position();
    const engine::Vector3 centre = l.transform().position();
    const engine::Vector3 in = engine::Normalized(engine::Vector3(centre.x - gate.x, 0, centre.z - gate.z));
    return engine::Vector3(gate.x, 0, gate.z) + in * 3.0f;
}

void GameWorld::KillBoss(int n) {
    Walk(Inside(n));
    // A failed assertion leaves only this function; the calling test carries on with the boss
    // alive.
    ASSERT_EQ(Hero().location.Get(), &Location(n));
    Boss(n).Damage(1e6f);
}

std::unique_ptr<Vornel::PlayerData> GameWorld::Stored() {
    auto record = std::make_unique<Vornel::PlayerData>();
    // Reads what was saved, not the live player. EXPECT is used because ASSERT cannot return from
    // a function that has a result.
    EXPECT_EQ(engine::ReadRecord(engine->preferences(), Vornel::PlayerDataInstaller::saveKey, *record),
              engine::RecordRead::Loaded);
    return record;
}

}  // namespace world_test
