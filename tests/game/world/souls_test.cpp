// Souls in the shipped game: the pick-up rules, the delivery, the gates waiting for it, the altar's
// teleport and the stage change with its restart and arrival.
#include "game/world/world_fixture.h"

#include "engine/audio/recording_audio.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/signals.h"
#include "level/gates_component.h"
#include "level/hp_bar.h"
#include "player/screen_point.h"
#include "run/player_health_system.h"
#include "world/altar_component.h"
#include "world/next_stage_screen.h"
#include "world/soul_component.h"
#include "world/souls_system.h"

#include "framework/physics_listeners.h"

using namespace world_test;

namespace {

// Follows a soul through the game: a boss's death puts it in the hero's hands, leaving the
// location starts its delivery, and the count in the player record rises about three seconds
// later. The fourth soul opens the altar's teleport, whose offer raises the difficulty, reloads
// the scene and plays an arrival. Each test starts the scene over a stored record adjusted to the
// point it needs, then kills bosses, walks the hero and lets time run. The order matters, since a
// soul must be in hand before the walk home can deliver it.
class SoulsTest : public GameWorld {
protected:
    // The helpers below look their objects up on every call and keep no reference, so they still
    // work after a stage change has reloaded the scene.
    Vornel::AltarComponent& Altar() { return *Game().altar; }
    engine::GameObject& AltarTeleport() { return Altar().teleport->gameObject(); }
    Vornel::NextStageScreen& Offer() { return *engine->FindObjectOfType<Vornel::NextStageScreen>(true); }
    bool OfferOpen() { return Offer().screen && Offer().screen->activeInHierarchy(); }
    // Counts the children of one altar place. A soul becomes a child when its flight there begins,
    // so this can run ahead of soulsInAltar.
    int SoulsOn(int point) { return static_cast<int>(Altar().soulsPoints[static_cast<size_t>(point)]->childCount()); }
    engine::Vector3 AltarTeleportAt() {
        const engine::Vector3 p = AltarTeleport().transform().position();
        return {p.x, 0, p.z};
    }
};

}  // namespace

// Bosses are numbered from zero, so boss n's soul is already in the altar once soulsInAltar
// exceeds n. With three souls stored, boss 2 gives nothing and boss 3 gives the fourth.
TEST_F(SoulsTest, ABossGivesTheNextSoulOnlyWhenItsSoulIsNotYetInTheAltarAndTheHandsAreEmpty) {
    struct Case {
        const char* name;
        int souls, boss;
        bool carrying, gives;
    } cases[] = {
        {"frontier boss", 0, 0, false, true},
        {"beaten location", 1, 0, false, false},
        {"location 2 with three souls", 3, 2, false, false},
        {"location 3 with three souls", 3, 3, false, true},
        {"hands full", 0, 0, true, false},
    };
    for (const Case& c : cases) {
        // The old engine must go first: make_unique builds the new one before the assignment frees
        // the old, so without the reset two engines would exist at once.
        engine.reset();
        engine = std::make_unique<engine::Engine>(Settings());
        Start([&](Vornel::PlayerData& p) { p.soulsInAltar = c.souls; });
        Vornel::SoulComponent* first = nullptr;
        if (c.carrying) {
            KillBoss(c.boss);
            first = Game().soulInHands.Get();
            ASSERT_NE(first, nullptr) << c.name;
            // Brings the same boss back for a second kill. The altar still holds no soul, so only
            // the full hands can refuse the new one.
            Boss(c.boss).Respawn();
        }
        KillBoss(c.boss);
        Vornel::SoulComponent* held = Game().soulInHands.Get();
        if (c.carrying) {
            EXPECT_EQ(held, first) << c.name;
            EXPECT_EQ(engine->FindObjectsOfType<Vornel::SoulComponent>().size(), 5u) << c.name << ": no second soul";
            continue;
        }
        EXPECT_EQ(held != nullptr, c.gives) << c.name;
        if (!held) continue;
        EXPECT_EQ(held->transform().parent(), Hero().soulPoint.Get()) << c.name;
        RunFor(2.1);
        EXPECT_LT(engine::Magnitude(held->transform().localPosition()), 1e-3f) << c.name << ": landed in the hands";
    }
}

TEST_F(SoulsTest, TheDeliveryStartsAtHomeAndCountsThreeSecondsLaterWhereverTheHeroGoes) {
    Start([](Vornel::PlayerData& p) { p.SoundOn = true; });
    auto* audio = dynamic_cast<engine::RecordingAudio*>(engine->GetModule<engine::AudioService>());
    ASSERT_NE(audio, nullptr);
    KillBoss(0);
    ASSERT_TRUE(Game().soulInHands);
    EXPECT_EQ(audio->Count("soul"), 1) << "the soul taken has its sound";
    // Longer than the three-second delivery, so a timer wrongly started inside the location would
    // show up in the count.
    RunFor(5);
    EXPECT_EQ(Player().soulsInAltar, 0) << "nothing while the hero is in the location";
    Walk(HomePoint(), 1);
    ASSERT_FALSE(Hero().location);
    EXPECT_TRUE(engine->FindObjectOfType<Vornel::SoulsSystem>()->seting);
    EXPECT_EQ(SoulsOn(0), 1) << "the soul flies onto the first place";
    Walk(Inside(0));  // back in before it is counted
    // The two waits bracket the three-second mark: nothing is counted after 2.8 s, and the soul is
    // counted after 3.1 s. Any time added between the walk home and this point eats into the first
    // margin.
    RunFor(2.8);
    EXPECT_EQ(Player().soulsInAltar, 0);
    RunFor(0.3);
    EXPECT_EQ(Player().soulsInAltar, 1);
    EXPECT_FALSE(Game().soulInHands);
    // The test never asks for a save, so the delivery has to reach storage without one.
    EXPECT_EQ(Stored()->soulsInAltar, 1);
    EXPECT_EQ(audio->Count("altar"), 1) << "and the soul set on the altar its own";
    EXPECT_EQ(audio->Count("soul"), 1);
}

TEST_F(SoulsTest, WithASoulInHandTheNextGatesWaitUntilItIsDelivered) {
    Start([](Vornel::PlayerData& p) { p.showNewGate = false; });
    Vornel::GatesComponent& gate1 = *Location(1).gates.front();
    KillBoss(0);
    ASSERT_TRUE(Player().showNewGate);
    // Out and home with the soul: the gates may open only after the soul is counted.
    bool openedEarly = false;
    Walk(HomePoint(), 1);
    // Steps 480 frames and looks after each, because the final state alone cannot tell which came
    // first, the gate or the count. The last check below keeps the test from passing with a gate
    // that never opens.
    for (int i = 0; i < 60 * 8; ++i) {
        Frames(1);
        if (gate1.opened && Player().soulsInAltar == 0) openedEarly = true;
    }
    EXPECT_FALSE(openedEarly);
    EXPECT_EQ(Player().soulsInAltar, 1);
    EXPECT_TRUE(gate1.opened);
}

TEST_F(SoulsTest, TheFourthSoulOpensTheAltarTeleportWhoseOfferFollowsTheHero) {
    Start([](Vornel::PlayerData& p) { p.soulsInAltar = 3; });
    EXPECT_FALSE(AltarTeleport().activeSelf());
    KillBoss(3);
    Walk(HomePoint(), 1);
    RunFor(3.1);
    ASSERT_EQ(Player().soulsInAltar, 4);
    EXPECT_TRUE(AltarTeleport().activeSelf()) << "open at once";
    EXPECT_FALSE(OfferOpen());
    Walk(AltarTeleportAt());
    EXPECT_TRUE(OfferOpen());
    Walk(HomePoint());
    EXPECT_FALSE(OfferOpen()) << "no accepting from outside the teleport";
}

TEST_F(SoulsTest, AcceptingTheNextStageRestartsWithTheRecordKeptAndTheRunRebuilt) {
    Start([](Vornel::PlayerData& p) {
        p.soulsInAltar = 4;
        p.money = 123;
        p.playerLevel = 5;
    });
    ASSERT_TRUE(AltarTeleport().activeSelf()) << "four stored souls: open at start";
    for (int stage = 1; stage <= 2; ++stage) {
        Player().soulsInAltar = 4;  // as if the stage had been won again
        // Writing the count does not open the teleport by itself. On the first pass it is open
        // from the start; on the second it closed after the arrival, so it is opened by hand.
        if (!AltarTeleport().activeSelf()) engine->FindObjectOfType<Vornel::SoulsSystem>()->Teleport();
        Walk(AltarTeleportAt());
        ASSERT_TRUE(OfferOpen()) << stage;
        // Kept only to compare addresses after the reload; it must not be dereferenced then.
        Vornel::Bootstrap* before = &Boot();
        Offer().button->Click();
        // If this tap counted too, the difficulty would already be 2 on the first pass, where 1 is
        // expected.
        Offer().button->Click();  // a second tap during the fade changes nothing
        EXPECT_EQ(Player().difficulty, stage);
        EXPECT_EQ(Player().soulsInAltar, 0);
        EXPECT_FALSE(Player().teleported);
        EXPECT_EQ(Stored()->difficulty, stage);
        EXPECT_TRUE(Game().teleporting);
        RunFor(2.1);
        ASSERT_NE(Vornel::Bootstrap::Instance(), nullptr) << stage;
        ASSERT_NE(&Boot(), before) << "the scene was reloaded";
        Frames(2);
        ASSERT_EQ(Boot().startupError(), "");
        // The new run: the record read back, the run's objects fresh, the arrival playing.
        EXPECT_EQ(Player().difficulty, stage);
        EXPECT_FLOAT_EQ(Player().money, 123);
        EXPECT_EQ(Player().playerLevel, 5);
        EXPECT_EQ(Player().soulsInAltar, 0);
        EXPECT_FALSE(Game().soulInHands);
        EXPECT_TRUE(Game().teleporting);
        EXPECT_TRUE(AltarTeleport().activeSelf());
        EXPECT_FALSE(Location(1).gates.front()->opened);
        RunFor(2.1);
        EXPECT_FALSE(Game().teleporting);
        EXPECT_TRUE(Player().teleported);
        EXPECT_LT(engine::Magnitude(Hero().transform().position() - Game().level->playerStartPoint->position()), 0.1f);
        RunFor(2);
        for (Vornel::SoulComponent* soul : engine->FindObjectsOfType<Vornel::SoulComponent>())
            EXPECT_LT(soul->transform().localScale().x, 1e-3f) << "the previous stage's souls are gone";
        EXPECT_FALSE(AltarTeleport().activeSelf());
    }
    // Two accepted stages and four taps give two reports.
    EXPECT_EQ(analytics->Named("new_difficult_stage").size(), 2u);
}

TEST_F(SoulsTest, ANewPlayerArrivesThroughTheAltarTeleportOnce) {
    Start([](Vornel::PlayerData& p) { p.teleported = false; });
    EXPECT_TRUE(Game().teleporting);
    // Only x and z are compared below, since AltarTeleportAt sets the height to zero.
    const engine::Vector3 hero = Hero().transform().position();
    EXPECT_NEAR(hero.x, AltarTeleportAt().x, 1e-3f);
    EXPECT_NEAR(hero.z, AltarTeleportAt().z, 1e-3f);
    EXPECT_FALSE(Hero().Char->enabled());
    // No stage was won before the first: all through the arrival the altar shows no souls.
    for (int frame = 0; frame < 240; frame += 10, Frames(10))
        for (Vornel::SoulComponent* soul : engine->FindObjectsOfType<Vornel::SoulComponent>())
            ASSERT_LT(soul->transform().localScale().x, 1e-3f) << soul->gameObject().name << " at frame " << frame;
    // The loop above checks 24 times and steps ten frames after each, so 240 frames have passed
    // and the arrival must be over.
    EXPECT_FALSE(Game().teleporting);
    EXPECT_TRUE(Hero().Char->enabled());
    EXPECT_TRUE(Player().teleported);
}

// The soul rides over the hero's head: the hero's bar moves up so the soul stays in sight.
TEST_F(SoulsTest, TheCarriedSoulIsNotHiddenBehindTheHerosBar) {
    Start();
    KillBoss(0);
    ASSERT_TRUE(Game().soulInHands);
    RunFor(2.1);  // landed in the hands
    const auto& bar = *engine->FindObjectOfType<Vornel::PlayerHealthSystem>()->playerHP->rect;
    engine::Vector3 soul, below;
    const engine::Vector3 at = Game().soulInHands->transform().position();
    ASSERT_TRUE(Vornel::WorldToScreen(Game(), at + engine::Vector3(0, 0.3f, 0), soul));
    ASSERT_TRUE(Vornel::WorldToScreen(Game(), at - engine::Vector3(0, 0.3f, 0), below));
    const engine::ui::UiRect r = bar.ScreenRect();
    EXPECT_GT(r.min.y, soul.y) << "the bar's bottom at " << r.min.y << " covers the soul's top at " << soul.y;
    // Confirms that screen y grows upward, which the comparison above relies on: the point above
    // the soul's centre must project higher than the one below it.
    EXPECT_GT(soul.y, below.y);
}
