// Locations: entering, leaving, locked ones, overlapping volumes; gates at start.
#include "game/combat/combat_world.h"

#include "level/gate_animation.h"
#include "level/gates_component.h"
#include "level/location_component.h"

using namespace combat_test;
using Vornel::GatesComponent;
using Vornel::LocationComponent;

namespace {

class LocationsTest : public CombatWorld {
protected:
    // Locations count from zero, in the order of the level's list.
    LocationComponent& Location(int n) { return *Game().level->locations[static_cast<size_t>(n)]; }
    GatesComponent& Gate(int n) { return *Location(n).gates.front(); }
    // A teleport makes no contact by itself; the frames after it let the physics step report the
    // volumes entered or left and the location react.
    void Walk(const engine::Vector3& to) {
        Place(Hero(), to);
        Frames(3);
    }
};

}  // namespace

TEST_F(LocationsTest, EnteringAnOpenLocationStartsALevelAndLeavingItFailsHealsAndResets) {
    Start([](Vornel::PlayerData& p) { p.difficulty = 1; });
    // The location has two overlapping volumes along x: -8 lies in one, 8 in the other, 0 in both,
    // and 30 is outside.
    Walk({-8, 0, -40});
    EXPECT_EQ(Hero().location.Get(), &Location(0));
    auto starts = analytics->Named("progression_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].handle.level, 1);
    // The reported stage counts from one, so a stored difficulty of 1 is sent as "2".
    EXPECT_EQ(starts[0].data, (engine::AnalyticsData{{"stage", "2"}}));

    // A fight in the location: S3 (one of its enemies) angry and hurt, the hero hurt.
    Vornel::EnemyComponent& s3 = Enemy("S3");
    // Three units from the hero, near enough for S3 to notice it.
    Place(s3, {-5, 0, -40});
    Frames(3);
    ASSERT_TRUE(s3.angry);
    // Enemy and hero are both hurt here, so that the full health checked after leaving can only
    // come from the reset.
    s3.health = 1;
    Game().vitals.Restore(4);

    // Across the overlap of its two volumes: still inside, nothing reported.
    Walk({0, 0, -40});
    Walk({8, 0, -40});
    EXPECT_EQ(Hero().location.Get(), &Location(0));
    EXPECT_TRUE(analytics->Named("progression_failed").empty());

    Walk({30, 0, -40});
    EXPECT_FALSE(Hero().location);
    auto failed = analytics->Named("progression_failed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].data, (engine::AnalyticsData{{"reason", "run_away"}, {"stage", "2"}}));
    // The failure must carry the handle of the start it ends, not a new one.
    EXPECT_EQ(failed[0].handle.id, starts[0].handle.id);
    EXPECT_FLOAT_EQ(Game().playerHealth(), Player().maxHealth);
    EXPECT_FALSE(s3.angry);
    EXPECT_FLOAT_EQ(s3.health, s3.maxHealth);
    // The field pos holds the enemy's own place, to which the reset returns it.
    EXPECT_TRUE(engine::Approximately(s3.transform().position(), s3.pos, 1e-3f));
    EXPECT_TRUE(Location(0).playersTouched.empty());
}

TEST_F(LocationsTest, ALockedLocationIsNeitherEnteredNorReported) {
    Start();
    Walk({0, 0, -80});  // location 1, with no soul in the altar
    EXPECT_FALSE(Hero().location);
    Walk({30, 0, -80});
    // No event of any kind: neither a start on walking in nor a failure on walking out.
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(LocationsTest, TheGatesOfOpenLocationsOpenAtStart) {
    struct Case {
        // Location 0 needs no soul and location 1 needs one; a count above the need opens the gate
        // as well.
        int souls;
        bool open0, open1;
    } cases[] = {{0, true, false}, {1, true, true}, {5, true, true}};
    for (const auto& c : cases) {
        // Gates are opened during the start-up, so each count needs a fresh engine and a new
        // start.
        engine.reset();
        engine = std::make_unique<engine::Engine>(Settings());
        Start([&](Vornel::PlayerData& p) { p.soulsInAltar = c.souls; });
        EXPECT_EQ(Gate(0).opened, c.open0) << c.souls;
        EXPECT_EQ(Gate(1).opened, c.open1) << c.souls;
        // The blocker is the opposite of the gate's state: active while closed, inactive once
        // open.
        EXPECT_EQ(Gate(0).blocker->activeSelf(), !c.open0) << c.souls;
        EXPECT_EQ(Gate(1).blocker->activeSelf(), !c.open1) << c.souls;
    }
}

TEST_F(LocationsTest, OpeningAGateTwicePlaysItsAnimationOnce) {
    Start();
    GatesComponent& gate = Gate(1);
    ASSERT_FALSE(gate.opened);
    engine::Transform& bars = gate.anim->transform();
    // Copied before the gate opens, because the animation moves the bars; the end is this position
    // plus the offset, counted once.
    const engine::Vector3 closed = bars.localPosition();
    gate.Open();
    RunFor(0.5);
    gate.Open();  // mid-way: a second play would carry the bars on past their end
    RunFor(2);
    EXPECT_TRUE(engine::Approximately(bars.localPosition(), closed + gate.anim->offset, 1e-4f));
}

TEST_F(LocationsTest, ABossOfTheFrontierLocationArmsTheNextGateWhichOpensOnceTheHeroIsOutside) {
    Start([](Vornel::PlayerData& p) {
        p.soulsInAltar = 1;
        // Cleared in the stored record, so that a true value later can only come from the boss's
        // death.
        p.showNewGate = false;
    });
    // The fixture's level ends at location 1, whose boss arms no gate: a stand-in third location
    // makes location 1's gate-keeping boss an ordinary frontier's.
    Game().level->locations.push_back(Game().level->locations[0]);
    Walk({0, 0, -80});
    ASSERT_EQ(Hero().location.Get(), &Location(1));
    std::vector<engine::Transform*> shown;
    const Vornel::Connection listening = Vornel::SignalBus::Get<Vornel::SignalShowObject>().AddListener(
        &shown, [&](engine::Transform* t) { shown.push_back(t); });
    Enemy("Boss").Damage(1000);
    EXPECT_TRUE(Player().showNewGate);
    // The flag is saved at the kill, before the hero walks out, so it is not lost if the game ends
    // in between.
    EXPECT_TRUE(Stored()->showNewGate);

    RunFor(6);  // nothing while the hero stands in the location
    EXPECT_TRUE(shown.empty());
    Walk({30, 0, -80});
    // Leaving uses the flag up at once, while the gate itself is shown only after the delay.
    EXPECT_FALSE(Player().showNewGate);
    RunFor(1.1);  // FirstLaunch is stored true: one second
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], &Gate(1).transform());
}

TEST_F(LocationsTest, TheLastLocationsBossArmsNoGateSoTheNextStartShowsNothing) {
    Start([](Vornel::PlayerData& p) {
        p.soulsInAltar = 1;
        p.showNewGate = false;
    });
    // Guards the premise: with two locations, location 1 is the last, unlike in the test before,
    // which adds a third.
    ASSERT_EQ(Game().level->locations.size(), 2u);
    Walk({0, 0, -80});
    ASSERT_EQ(Hero().location.Get(), &Location(1));
    std::vector<engine::Transform*> shown;
    const Vornel::Connection listening = Vornel::SignalBus::Get<Vornel::SignalShowObject>().AddListener(
        &shown, [&](engine::Transform* t) { shown.push_back(t); });
    Enemy("Boss").Damage(1000);
    EXPECT_FALSE(Player().showNewGate);
    Walk({30, 0, -80});
    // Far longer than the delay of about one second after which an armed gate is shown, so silence
    // here means that none was armed.
    RunFor(6);
    EXPECT_TRUE(shown.empty());
}
