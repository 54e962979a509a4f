/*
 * Brings up a fight for the combat tests and gives them access to it. Start writes a player record
 * into the engine's preferences, swaps in recording services, loads the arena and runs two frames,
 * so the lookups that go through the Bootstrap singleton work only after it. Signal listeners
 * append to the fixture's lists, and the saved record is read back from the same preferences.
 */
#include "game/combat/combat_world.h"

#include "engine/storage/stored_record.h"
#include "framework/player_data_installer.h"

namespace combat_test {

void CombatWorld::Start(const std::function<void(Vornel::PlayerData&)>& before) {
    Vornel::PlayerData stored;
    stored.FirstLaunch = true;  // a returning player: no first-launch values over the test's own
    if (before) before(stored);
    // Saved before the scene loads, so that the game's start-up finds this record and a test can
    // choose its stage, souls or sound setting.
    engine::SaveRecord(engine->preferences(), Vornel::PlayerDataInstaller::saveKey, stored);
    const engine::StandardModules modules = testing_support::InstallRecordingModules(*engine);
    analytics = modules.recordingAnalytics;
    std::string error;
    audio = modules.recordingAudio;
    ASSERT_TRUE(engine->LoadSceneNow("scenes/arena.scene.json", error)) << error;
    if (levelUps)
        engine->ForEachObject(true, [](engine::GameObject* g) {
            if (g->name == "AbilitiesUpgradeSystem") g->SetActive(true);
        });
    // Bootstrap starts in the first frame; the per-frame hook lists fill at its end.
    Frames(2);
    ASSERT_NE(Vornel::Bootstrap::Instance(), nullptr);
    ASSERT_EQ(Boot().startupError(), "");
    ASSERT_TRUE(Game().Player);
}

Vornel::EnemyComponent& CombatWorld::Enemy(const std::string& name) {
    Vornel::EnemyComponent* found = nullptr;
    engine->ForEachObject(true, [&](engine::GameObject* g) {
        // The first enemy of that name wins; an object with the name but no enemy component leaves
        // the search going.
        if (!found && g->name == name) found = g->GetComponent<Vornel::EnemyComponent>();
    });
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

engine::Vector3 CombatWorld::NearHero(float distance, float side) const {
    const engine::Vector3 hero = Vornel::Bootstrap::Instance()->GameData()->Player->transform().position();
    // The offset follows the world axes, not the hero's facing: with the hero at the origin,
    // NearHero(6, -3) is (-3, 0, 6), and a negative distance lies on the other side along z.
    return hero + engine::Vector3(side, 0, distance);
}

void CombatWorld::ListenToHits() {
    listening += Vornel::SignalBus::Get<Vornel::SignalEnemyDamaged>().AddListener(
        this, [this](Vornel::EnemyComponent* e, float d, bool crit) {
            hits.push_back({Now(), d, crit, e});
        });
    // This signal carries only the amount, so the entry has no crit and no enemy.
    listening += Vornel::SignalBus::Get<Vornel::SignalDamagePlayer>().AddListener(this, [this](float d) {
        heroStrikes.push_back({Now(), d, false, nullptr});
    });
}

std::unique_ptr<Vornel::PlayerData> CombatWorld::Stored() {
    auto record = std::make_unique<Vornel::PlayerData>();
    EXPECT_EQ(engine::ReadRecord(engine->preferences(), Vornel::PlayerDataInstaller::saveKey, *record),
              engine::RecordRead::Loaded);
    return record;
}

}  // namespace combat_test
