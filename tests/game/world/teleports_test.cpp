// The teleports home: hidden until their location is beaten, raised by its boss, and the journey.
#include "game/world/world_fixture.h"

#include "level/teleport_component.h"

using namespace world_test;

namespace {

// Checks when a location's teleport appears and what touching it does, by playing the loaded scene
// rather than calling the teleport directly. Each test calls Start first, since the locations are
// reached through the loaded level. Bodies are then moved by position, and the outcome is read
// from object state and the recorded analytics.
class TeleportsTest : public GameWorld {
protected:
    Vornel::TeleportComponent& Teleport(int n) { return *Location(n).teleport; }
    // Height is dropped to 0, so what is placed here does not depend on how high the teleport
    // object sits.
    engine::Vector3 TeleportAt(int n) {
        const engine::Vector3 p = Teleport(n).transform().position();
        return {p.x, 0, p.z};
    }
};

}  // namespace

TEST_F(TeleportsTest, AtStartOnlyTheLocationsWhoseSoulIsInTheAltarShowTheirTeleport) {
    Start([](Vornel::PlayerData& p) { p.soulsInAltar = 2; });
    const bool shown[] = {true, true, false, false};
    for (int n = 0; n < 4; ++n) EXPECT_EQ(Teleport(n).gameObject().activeSelf(), shown[n]) << n;
}

TEST_F(TeleportsTest, TheBossRaisesTheTeleportThatTakesTheHeroHomeHealedWithEveryLocationRepopulated) {
    Start();
    ASSERT_FALSE(Teleport(0).gameObject().activeSelf());
    Walk(Inside(0));
    Vornel::EnemyComponent& skeleton = *Location(0).enemies.front();
    // Killed now so that its health above 0 at the end proves the location was repopulated.
    skeleton.Damage(1e6f);
    Game().vitals.Restore(10);
    KillBoss(0);
    Boss(0).Respawn();
    KillBoss(0);  // raised twice: still one journey per touch
    EXPECT_TRUE(Teleport(0).gameObject().activeSelf());
    RunFor(1.1);

    // Anything but the hero stepping in does nothing.
    Vornel::EnemyComponent& other = *Location(0).enemies[1];
    // The hero is still in location 0, so its location staying set shows that the enemy's touch
    // was ignored.
    other.transform().SetPosition(TeleportAt(0));
    Frames(3);
    EXPECT_TRUE(Hero().location);

    Walk(TeleportAt(0));
    EXPECT_FALSE(Hero().location);
    const engine::Vector3 start = Game().level->playerStartPoint->position();
    EXPECT_LT(engine::Magnitude(Hero().transform().position() - start), 0.1f);
    EXPECT_FLOAT_EQ(Game().playerHealth(), Player().maxHealth);
    EXPECT_GT(skeleton.health, 0) << "back for the next visit";
    EXPECT_GT(Boss(0).health, 0);
    auto complete = analytics->Named("progression_complete");
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(complete[0].data, (engine::AnalyticsData{{"stage", "1"}}));
    EXPECT_TRUE(analytics->Named("progression_failed").empty()) << "going home is not running away";
}

TEST_F(TeleportsTest, ATeleportNeverRaisedNeitherShowsNorReacts) {
    Start([](Vornel::PlayerData& p) { p.soulsInAltar = 1; });
    // One soul shows only the teleport of index 0, so the one walked over here is still hidden.
    Walk(Inside(1));
    Walk(TeleportAt(1));
    EXPECT_FALSE(Teleport(1).gameObject().activeInHierarchy());
    EXPECT_EQ(Hero().location.Get(), &Location(1));
    EXPECT_TRUE(analytics->Named("progression_complete").empty());
}
