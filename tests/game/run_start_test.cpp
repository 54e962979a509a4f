// The run's set-up (FinalizeLoading) over fixture scenes: the first launch, a later launch, the
// weapon lookup, the cleared signal bus and a scene that lacks the hero.
#include "engine/anim/animator.h"
#include "engine/storage/stored_record.h"
#include "framework/configs.h"
#include "framework/signals.h"
#include "game_test_support.h"
#include "level/level_component.h"
#include "player/player_component.h"

namespace {

using namespace game_testing;
using Vornel::PlayerData;

// Must equal the key the game saves under: Store puts a record there for the game to find, and
// Stored reads back what the game wrote.
constexpr const char* kSaveKey = "saveKey";

// Reads what was saved, not the record the running game holds, so a test can tell the two apart.
// The check is an EXPECT because ASSERT cannot be used in a function that returns a value; after a
// failed read the caller gets whatever the record then holds.
std::unique_ptr<PlayerData> Stored(engine::Engine& engine) {
    auto stored = std::make_unique<PlayerData>();
    EXPECT_EQ(engine::ReadRecord(engine.preferences(), kSaveKey, *stored), engine::RecordRead::Loaded);
    return stored;
}

// Plays the part of an earlier session. Its engine is destroyed on return, so call this before
// making the World on the same directory.
void Store(const std::filesystem::path& dataDir, const PlayerData& record) {
    engine::Engine engine(GameSettings(dataDir));
    engine::SaveRecord(engine.preferences(), kSaveKey, record);
}

// Two copies of the record are compared here: the stored one, saved during set-up, and the live
// one from player(), whose launch flag turns true later.
TEST(RunStart, AFirstLaunchStoresTheStartingValuesAndMarksItselfDoneASecondLater) {
    TempDir dir;
    World w(dir.path());
    ASSERT_TRUE(w.Load("scenes/run_start.scene.json"));
    w.Frames(1);

    std::unique_ptr<PlayerData> stored = Stored(w.engine);
    EXPECT_TRUE(stored->VibroOn && stored->SoundOn && stored->MusicOn && stored->Ads);
    EXPECT_EQ(stored->damageCoeff, 1);
    EXPECT_EQ(stored->healthCoeff, 1);
    EXPECT_FLOAT_EQ(stored->Speed, 4.5f);
    EXPECT_EQ(stored->weapon, "Test Blade");
    EXPECT_TRUE(stored->showNewGate);
    EXPECT_FALSE(stored->FirstLaunch) << "saved before the flag is set";
    EXPECT_FALSE(w.player().FirstLaunch);
    ASSERT_NE(w.game().weapon.Get(), nullptr);
    EXPECT_EQ(w.game().weapon->Name, "Test Blade");
    EXPECT_EQ(w.analytics->Named("first_game_launch").size(), 1u);

    // The two waits bracket the delay: about 0.9 s after set-up the flag is still false, and at
    // about 1.1 s it is true.
    w.Seconds(0.9);
    EXPECT_FALSE(w.player().FirstLaunch);
    w.Seconds(0.2);
    EXPECT_TRUE(w.player().FirstLaunch);
    EXPECT_FALSE(Stored(w.engine)->FirstLaunch) << "the flag reaches storage with the next save";
}

TEST(RunStart, PlacesTheHeroOnTheStartPointAndTakesItsHealthFromTheRecord) {
    TempDir dir;
    PlayerData record;
    // Marks the record as already launched, so set-up keeps its values instead of writing the
    // starting ones.
    record.FirstLaunch = true;
    record.maxHealth = 42;
    Store(dir.path(), record);
    World w(dir.path());
    ASSERT_TRUE(w.Load("scenes/run_start.scene.json"));
    w.Frames(1);
    Vornel::PlayerComponent* hero = w.game().Player.Get();
    ASSERT_NE(hero, nullptr);
    // The position and the yaw of 30 degrees are those of the start point in the fixture scene;
    // moving it there means changing these numbers too.
    EXPECT_TRUE(engine::Approximately(hero->transform().position(), {3, 0, 4}));
    EXPECT_NEAR(engine::Yaw(hero->transform().rotation()), 30, 1e-3);
    EXPECT_NE(hero->Anim.Get(), nullptr) << "found on the model below the hero";
    EXPECT_EQ(w.game().level.Get(), w.engine.FindObjectOfType<Vornel::LevelComponent>());
    EXPECT_EQ(w.game().playerHealth(), 42);
}

// A launched record keeps its own values; its weapon name decides what is equipped, and a name of
// no weapon of the game falls back to the start weapon.
TEST(RunStart, ALaterLaunchWritesNothingAndEquipsTheStoredWeapon) {
    struct Case {
        const char* weapon;
        const char* equipped;
    };
    // The second name matches no weapon, so "Test Blade" is expected both as the equipped weapon
    // and, in the last check, as the name in the live record.
    for (const Case& c : {Case{"Other Blade", "Other Blade"}, Case{"No Such Blade", "Test Blade"}}) {
        TempDir dir;
        PlayerData record;
        record.FirstLaunch = true;
        record.weapon = c.weapon;
        record.Speed = 7;
        record.healthCoeff = 0.5f;
        Store(dir.path(), record);

        World w(dir.path());
        ASSERT_TRUE(w.Load("scenes/run_start.scene.json"));
        w.Frames(1);
        // The record made above never sets SoundOn, while a first launch turns it on. False
        // therefore shows that the starting values were not written over the record; showNewGate
        // below works the same way.
        EXPECT_FALSE(w.player().SoundOn) << c.weapon;
        EXPECT_EQ(w.player().Speed, 7);
        EXPECT_EQ(w.player().healthCoeff, 0.5f);
        EXPECT_FALSE(w.player().showNewGate);
        EXPECT_TRUE(w.analytics->Named("first_game_launch").empty());
        Vornel::WeaponConfig* weapon = w.game().weapon.Get();
        // A missing weapon is turned into "none", so the comparison fails with a readable text
        // instead of dereferencing null.
        EXPECT_EQ(weapon ? weapon->Name : std::string("none"), c.equipped);
        EXPECT_EQ(w.player().weapon, c.equipped);
    }
}

TEST(RunStart, ARestartForgetsTheSignalsOfTheRunBefore) {
    TempDir dir;
    World w(dir.path());
    std::string error;
    ASSERT_TRUE(w.engine.LoadBuildList(error)) << error;
    ASSERT_TRUE(w.Load("scenes/run_start.scene.json"));
    w.Frames(1);
    int heard = 0;
    // The connection stays in scope until the end of the test, so its destruction cannot be the
    // reason the second dispatch goes unheard.
    const Vornel::Connection listening = Vornel::SignalBus::Get<Vornel::SignalPlayerDied>().AddListener(&heard, [&heard] { ++heard; });
    Vornel::SignalBus::Get<Vornel::SignalPlayerDied>().Dispatch();
    // Shows that the listener really works before the restart; without this, a listener that was
    // never connected would make the later silence meaningless.
    ASSERT_EQ(heard, 1);

    w.bootstrap().GameRestart(0);
    w.Frames(2);
    // The count must stay at 1: the restart has dropped the listener although the test still holds
    // its connection.
    Vornel::SignalBus::Get<Vornel::SignalPlayerDied>().Dispatch();
    EXPECT_EQ(heard, 1);
}

// Loading the scene succeeds even without the hero. The lack of one is found by the set-up in the
// first frame and reported through startupError, so the frame must run before the check.
TEST(RunStart, ASceneWithoutAHeroStopsTheStartUpAndSaysSo) {
    TempDir dir;
    World w(dir.path());
    ASSERT_TRUE(w.Load("scenes/run_no_hero.scene.json"));
    w.Frames(1);
    EXPECT_NE(w.bootstrap().startupError().find("no PlayerComponent"), std::string::npos)
        << w.bootstrap().startupError();
}

}  // namespace
