// The two cages of the shipped scene: the zone rule, the door, the hints, the teleport home, the
// flags, the report, the camera, and the once-per-run look at the master's cage.
#include "framework/signals.h"
#include "game/world/rescue_world.h"
#include "world/master_first_show_system.h"

#include <vector>

namespace rescue_test {
namespace {

// Checks the two cages of the loaded game scene by acting on the world and reading the state that
// results. Each test calls Start first, which writes a stored record, loads the scene over it and
// runs two frames. It then kills guards by name or moves the hero, steps frames where contacts or
// the teleport need them, and reads the cages, the live player record, the analytics or the shown
// list. ListenToShows comes after Start, so only signals sent from then on are collected.
class Rescue : public RescueWorld {
protected:
    void ListenToShows() {
        listening = Vornel::SignalBus::Get<Vornel::SignalShowObject>().AddListener(
            this, [this](engine::Transform* t) { shown.push_back(t); });
    }
    // False means either a null reference or an object switched off. Only the object's own flag is
    // read, not its parents'.
    bool Active(const engine::Ref<engine::GameObject>& o) const { return o && o->activeSelf(); }
    std::vector<engine::Transform*> shown;
    Vornel::Connection listening;
};

TEST_F(Rescue, TheMasterCageStaysShutWhileItsGuardsLiveAndOpensWhenTheLastDiesWithTheHeroAtTheDoor) {
    Start();
    Vornel::CageComponent& cage = MasterCage();
    PutHero(DoorOf(cage));
    Frames(2);
    EXPECT_TRUE(cage.playerTouched);
    EXPECT_EQ(cage.enemiesCount, 2);
    EXPECT_TRUE(Active(cage.killMonsters));
    EXPECT_FALSE(Active(cage.help));
    EXPECT_FALSE(Active(cage.openTheCage));
    EXPECT_FALSE(cage.opened);

    KillEnemy("Guard M1");
    // One frame is enough because the hero has stood at the door since PutHero, so no new contact
    // has to form.
    Frames(1);
    EXPECT_EQ(cage.enemiesCount, 1);
    EXPECT_FALSE(cage.opened) << "one guard still lives";
    EXPECT_EQ(cage.enemies.size(), 2u) << "the dead stay in the zone's list, uncounted";

    KillEnemy("Guard M2");
    Frames(1);
    EXPECT_TRUE(cage.opened);
    EXPECT_FALSE(cage.gameObject().activeSelf());
    EXPECT_FALSE(Player().masterRescued) << "the flag waits for the end of the teleport";
}

TEST_F(Rescue, AClearedZoneShowsOpenTheCageAndTheDoorOpensItAtOnce) {
    Start();
    Vornel::CageComponent& cage = MasterCage();
    Frames(2);
    EXPECT_TRUE(Active(cage.help));
    KillEnemy("Guard M1");
    KillEnemy("Guard M2");
    Frames(1);
    EXPECT_TRUE(Active(cage.openTheCage));
    EXPECT_FALSE(Active(cage.help));
    EXPECT_FALSE(cage.opened);

    // Subscribing after the guards' deaths leaves out the cage show that a wiped-out group sends,
    // so the list holds only what comes with the rescue.
    ListenToShows();
    PutHero(DoorOf(cage));
    EXPECT_TRUE(cage.opened);
    // At 60 frames a second this is 132 frames, enough for the teleport to end; the flag, the
    // report and the new parent are read only after that.
    Seconds(2.2);
    EXPECT_TRUE(Player().masterRescued);
    EXPECT_FALSE(Player().girlRescued);
    EXPECT_EQ(Npcs().master->parent(), Npcs().masterBasePoint.Get());
    EXPECT_EQ(Npcs().master->localScale(), engine::Vector3(1, 1, 1));
    EXPECT_TRUE(Npcs().masterBasePoint->gameObject().activeSelf());
    EXPECT_FALSE(Npcs().TPEffect->gameObject().activeSelf());
    ASSERT_EQ(analytics->Named("master_saved").size(), 1u);
    EXPECT_EQ(analytics->Named("master_saved")[0].data, (engine::AnalyticsData{{"stage", "1"}}));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), Npcs().master.Get());
}

TEST_F(Rescue, AGuardThatWalksOutOfTheZoneNoLongerKeepsTheCageShut) {
    Start();
    Vornel::CageComponent& cage = MasterCage();
    Frames(2);
    ASSERT_EQ(cage.enemiesCount, 2);
    Vornel::EnemyComponent& guard = Enemy("Guard M1");
    guard.transform().SetPosition({5, 0, -5});
    // Contacts change at a physics step, not when the transform is written. A guard that leaves is
    // taken off the list itself, while a dead one stays there uncounted, so here both size and
    // count fall to 1.
    Frames(3);
    EXPECT_EQ(cage.enemies.size(), 1u);
    EXPECT_EQ(cage.enemiesCount, 1);
}

TEST_F(Rescue, FreeingTheGirlReportsHerStageSetsOnlyHerFlagAndShowsHer) {
    Start([](Vornel::PlayerData& p) { p.difficulty = 2; });
    KillEnemy("Guard G1");
    KillEnemy("Guard G2");
    Frames(1);
    ListenToShows();
    PutHero(DoorOf(GirlCage()));
    Seconds(2.2);
    EXPECT_TRUE(Player().girlRescued);
    EXPECT_FALSE(Player().masterRescued);
    EXPECT_TRUE(MasterCage().gameObject().activeSelf()) << "the other cage is prepared again, still shut";
    EXPECT_FALSE(MasterCage().opened);
    ASSERT_EQ(analytics->Named("girl_saved").size(), 1u);
    // The report numbers stages from one: difficulty 2 goes out as stage 3.
    EXPECT_EQ(analytics->Named("girl_saved")[0].data, (engine::AnalyticsData{{"stage", "3"}}));
    EXPECT_TRUE(analytics->Named("master_saved").empty());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), Npcs().girl.Get());
    EXPECT_EQ(Npcs().girl->parent(), Npcs().girlBasePoint.Get());
    // Player() is the live record and Stored() reads the saved one afresh, so the two differ until
    // SaveGame runs.
    EXPECT_FALSE(Stored()->girlRescued) << "the rescue reaches storage with the next save";
    Boot().SaveGame();
    EXPECT_TRUE(Stored()->girlRescued);
}

TEST_F(Rescue, AStoredRecordWithBothFreedPutsThemAtTheirBasesAndHidesTheCages) {
    // Both flags are set before the load, so the scene's start alone must place the characters,
    // with no door touched and no teleport waited for.
    Start([](Vornel::PlayerData& p) { p.masterRescued = p.girlRescued = true; });
    EXPECT_FALSE(MasterCage().gameObject().activeSelf());
    EXPECT_FALSE(GirlCage().gameObject().activeSelf());
    EXPECT_EQ(Npcs().master->parent(), Npcs().masterBasePoint.Get());
    EXPECT_EQ(Npcs().girl->parent(), Npcs().girlBasePoint.Get());
    EXPECT_EQ(Npcs().master->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(Npcs().girl->localScale(), engine::Vector3(1, 1, 1));
    EXPECT_TRUE(Npcs().masterBasePoint->gameObject().activeInHierarchy());
    EXPECT_TRUE(Npcs().girlBasePoint->gameObject().activeInHierarchy());
}

TEST_F(Rescue, ACagedCharacterWaitsInItsCageWithTheHintShownAndItsBaseHidden) {
    Start();
    EXPECT_EQ(Npcs().master->parent(), MasterCage().NPCPoint.Get());
    EXPECT_EQ(MasterCage().NPCPoint->GetChild(0), Npcs().master.Get());
    EXPECT_FALSE(Npcs().masterBasePoint->gameObject().activeSelf());
    EXPECT_TRUE(MasterCage().canvas->gameObject().activeSelf());
}

TEST_F(Rescue, TheMasterCageIsShownOnceWhenAWholeGroupIsWipedOut) {
    Start();
    ListenToShows();
    KillEnemy("Guard M1");
    // No frame runs between the kill and this check, so the signal has to go out within Damage
    // itself.
    EXPECT_TRUE(shown.empty()) << "the group's other guard lives";
    KillEnemy("Guard M2");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], &MasterCage().transform());
    KillEnemy("Guard G1");
    KillEnemy("Guard G2");
    EXPECT_EQ(shown.size(), 1u) << "once per run";
}

TEST_F(Rescue, TheMasterCageIsNeverShownOnceTheMasterIsFree) {
    Start([](Vornel::PlayerData& p) { p.masterRescued = true; });
    ListenToShows();
    KillEnemy("Guard G1");
    KillEnemy("Guard G2");
    EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace rescue_test
