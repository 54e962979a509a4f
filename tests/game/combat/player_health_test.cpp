// The hero's statistics, the strikes it takes, its death and its return.
#include "game/combat/combat_world.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "feedback/floating_text.h"
#include "framework/game_config.h"
#include "level/enemy_damager_component.h"
#include "level/hp_bar.h"
#include "level/location_component.h"
#include "run/player_health_system.h"

#include <cmath>

using namespace combat_test;

namespace {

class PlayerHealthTest : public CombatWorld {
protected:
    void SetUp() override {
        Start();
        ListenToHits();
        Boot().abilities->attackMoveDistance = 0;  // the hero's hits would push its foes out of reach
    }
    // Returns null when no weapon has the name, which the statistics test uses for a hero without
    // a weapon.
    Vornel::WeaponConfig* Weapon(const std::string& name) {
        for (const auto& w : Boot().config->weapons)
            if (w && w->Name == name) return w.Get();
        return nullptr;
    }
    // S3 angry and striking the hero where it stands; returns when it is in reach.
    void Fight(Vornel::EnemyComponent& e) {
        // The enemy comes in two steps: 3 units away it notices the hero without reaching it, then
        // at 1.2 units it is in strike reach. Each wait is at most 30 frames, and the strike
        // interval counts from the touch that ends the second.
        const engine::Vector3 hero = Hero().transform().position();
        Place(e, hero + engine::Vector3(3, 0, 0));
        for (int i = 0; i < 30 && !e.angry; ++i) Frames();
        Place(e, hero + engine::Vector3(1.2f, 0, 0));
        for (int i = 0; i < 30 && !e.damager->touched; ++i) Frames();
        ASSERT_TRUE(e.damager->touched);
    }
    // Three frames let the contact with the volume reach the hero before its location is checked.
    void EnterLocation0() {
        Place(Hero(), {-8, 0, -40});
        Frames(3);
        ASSERT_EQ(Hero().location.Get(), Game().level->locations[0].Get());
    }
};

}  // namespace

TEST_F(PlayerHealthTest, StatisticsComeFromTheLevelsAndTheWeapon) {
    struct Case {
        int strength, agility, endurance;
        const char* weapon;  // "" for none
        float reduce, minimum;
        float maxHealth, damage, rate;
    } cases[] = {
        {0, 0, 0, "", 0.05f, 0.1f, 20, 1, 1},
        // (1 + 1 x 2 + 2) x 1.5; max(0.1, 0.95^3) x 0.8; 20 + 1 x 5
        {2, 3, 5, "Sword", 0.05f, 0.1f, 25, 7.5f, 0.857375f * 0.8f},
        // the floor applies before the weapon factor: max(0.5, 0.9^3) x 0.8
        {0, 3, 0, "Sword", 0.1f, 0.5f, 20, 4.5f, 0.5832f},
        {0, 20, 0, "Sword", 0.1f, 0.5f, 20, 4.5f, 0.4f},
    };
    // In the last two rows the damage is (1 + 2) x 1.5 = 4.5. With agility 3, 0.9^3 = 0.729 stays
    // above the floor of 0.5 and gives 0.729 x 0.8 = 0.5832; with agility 20, 0.9^20 is about
    // 0.12, so the floor counts and gives 0.5 x 0.8 = 0.4.
    for (const auto& c : cases) {
        Player().strengthLevel = c.strength;
        Player().agilityLevel = c.agility;
        Player().enduranceLevel = c.endurance;
        Boot().parameters->agilityAttackTimeReduceMulty = c.reduce;
        Boot().parameters->agilityAttackTimeMin = c.minimum;
        Game().weapon = Weapon(c.weapon);
        Game().vitals.Restore(3);  // mid-fight: an upgrade heals fully
        // The new statistics are worked out while the signal is sent, so levels, parameters and
        // weapon must all be set before it, and no frame is needed after it.
        Vornel::SignalBus::Get<Vornel::SignalParamsUpgraded>().Dispatch();
        EXPECT_FLOAT_EQ(Player().maxHealth, c.maxHealth) << c.weapon << c.strength;
        EXPECT_FLOAT_EQ(Game().playerHealth(), c.maxHealth) << c.weapon << c.strength;
        EXPECT_FLOAT_EQ(Game().playerDamage, c.damage) << c.weapon << c.strength;
        EXPECT_NEAR(Game().playerAttackRate, c.rate, 1e-5f) << c.weapon << c.strength;
        EXPECT_FLOAT_EQ(Stored()->maxHealth, c.maxHealth);  // saved
    }
    Game().vitals.Restore(1);
    // An ability upgrade heals fully too, just as an upgrade of the statistics does.
    Vornel::SignalBus::Get<Vornel::SignalAbilityUpgraded>().Dispatch();
    EXPECT_FLOAT_EQ(Game().playerHealth(), Player().maxHealth);
}

TEST_F(PlayerHealthTest, StrikesAreScaledByTheBalanceCoefficientsAndDodgedOnlyOffCooldown) {
    Player().damageCoeff = 2;
    Boot().ab->enemiesDamageCoeff = 1.5f;
    const float full = Game().playerHealth();
    auto& strike = Vornel::SignalBus::Get<Vornel::SignalDamagePlayer>();
    // 1 x 2 x 1.5 = 3 points are taken, at once and without a frame.
    strike.Dispatch(1);
    EXPECT_FLOAT_EQ(Game().playerHealth(), full - 3);
    // Ends the frame, so that this strike's number is not added to that of the later one.
    Frames();

    // A chance of 1 makes each roll succeed, so from here only the cooldown decides whether a
    // strike lands.
    Game().dodgeChance = 1;
    strike.Dispatch(1);  // dodged: the cooldown starts
    EXPECT_FLOAT_EQ(Game().playerHealth(), full - 3);
    // The cooldown is one second, shortened by 0.02 for each dodge level.
    EXPECT_FLOAT_EQ(Game().dodgeTimer, 1 - 0.02f * Player().dodgeLevel);
    ASSERT_FALSE(Game().allTexts.empty());
    EXPECT_EQ(Game().allTexts.back()->txt->text, "DODGE");
    strike.Dispatch(1);  // a successful roll while cooling down still lands
    EXPECT_FLOAT_EQ(Game().playerHealth(), full - 6);
    // The dodge text was there at once, but the damage number appears only when the frame runs,
    // since it gathers the strikes of that frame.
    Frames();
    EXPECT_EQ(Game().allTexts.back()->txt->text, "3");
}

// Two skeletons striking on the same frame: one number, whole, not two overlapping "13.425"s.
TEST_F(PlayerHealthTest, StrikesOfOneFrameFloatAsOneWholeNumber) {
    // No dodge and both coefficients at 1, so the amounts arrive as sent: 1.7902 + 1.7902 =
    // 3.5804, shown as 4.
    Game().dodgeChance = 0;
    Player().damageCoeff = 1;
    Boot().ab->enemiesDamageCoeff = 1;
    // Lets pending numbers appear before the count is taken, so the one added afterwards belongs
    // to these two strikes.
    Frames();
    const size_t before = Game().allTexts.size();
    auto& strike = Vornel::SignalBus::Get<Vornel::SignalDamagePlayer>();
    strike.Dispatch(1.7902f);
    strike.Dispatch(1.7902f);
    Frames();
    ASSERT_EQ(Game().allTexts.size(), before + 1);
    EXPECT_EQ(Game().allTexts.back()->txt->text, "4");
}

TEST_F(PlayerHealthTest, TheBarShowsNoNegativeHealthAndAnEmptyFill) {
    Vornel::HPBar& bar = *engine->FindObjectOfType<Vornel::PlayerHealthSystem>()->playerHP;
    Player().playerLevel = 4;
    Game().vitals.Restore(2);
    // Takes 3 from 2. The health itself goes to -1 and stays there; only the label and the fill
    // stop at zero.
    Vornel::SignalBus::Get<Vornel::SignalDamagePlayer>().Dispatch(3);
    Frames();
    EXPECT_FLOAT_EQ(Game().playerHealth(), -1);
    EXPECT_EQ(bar.health->text, "0/20");
    EXPECT_FLOAT_EQ(bar.bar->fillAmount, 0);
    // The bar shows the level counted from one, so a stored 4 reads 5.
    EXPECT_EQ(bar.level->text, "5");
}

TEST_F(PlayerHealthTest, TheLastHitKillsAndThreeSecondsLaterTheHeroIsBackAtTheStartWithEveryEnemyReset) {
    const engine::Transform& start = *Game().level->playerStartPoint;
    EnterLocation0();
    Place(Hero(), {8, 0, -40});  // into the other half of the location: still inside
    Frames(3);
    Place(Hero(), {30, 0, -40});  // out: a run_away failure
    Frames(3);
    EnterLocation0();  // a second start: the failure to come must name this one
    const auto startsBefore = analytics->Named("progression_start");
    ASSERT_EQ(startsBefore.size(), 2u);

    Vornel::EnemyComponent& s3 = Enemy("S3");
    // Copied now, to compare with where the enemy stands after the hero's return.
    const engine::Vector3 spawn = s3.pos;
    int died = 0;
    const Vornel::Connection listening = Vornel::SignalBus::Get<Vornel::SignalPlayerDied>().AddListener(&died, [&] { ++died; });
    Game().vitals.Restore(2);  // two strikes of 1
    Fight(s3);
    // Strikes come about 2 seconds apart, the first a full interval after the touch, so 2.1
    // seconds hold exactly one and leave the hero with one point.
    RunFor(2.1);
    ASSERT_EQ(heroStrikes.size(), 1u);
    EXPECT_FALSE(Game().dead());
    while (heroStrikes.size() < 2 && Now() < 10) Frames();
    const double deathTime = Now();
    EXPECT_TRUE(Game().dead());
    EXPECT_EQ(died, 1);
    EXPECT_LE(Game().playerHealth(), 0);
    // Death empties the list of enemies touching the hero, though S3 still stood in reach when it
    // struck.
    EXPECT_TRUE(Game().enemiesTouched.empty());

    // While the hero lies dead nothing strikes it and no second death starts.
    RunFor(2.9);
    // 2.9 seconds is just short of the return, yet longer than S3's interval, so a strike on the
    // dead hero would have shown up in the count.
    EXPECT_TRUE(Game().dead());
    EXPECT_EQ(heroStrikes.size(), 2u);
    EXPECT_EQ(died, 1);
    while (Game().dead() && Now() < deathTime + 4) Frames();
    // The return happens on a frame, so the measured time may miss the delay by up to one and a
    // half frames.
    EXPECT_NEAR(Now() - deathTime, Vornel::PlayerHealthSystem::kRespawnDelay, 1.5 * kFrame);

    EXPECT_FLOAT_EQ(Game().playerHealth(), Player().maxHealth);
    EXPECT_TRUE(engine::Approximately(Hero().transform().position(), start.position(), 1e-3f));
    EXPECT_NEAR(engine::Angle(Hero().transform().rotation(), start.rotation()), 0, 0.01f);
    EXPECT_FALSE(Hero().location);
    // The whole arena is reset, including the enemies that took no part in the fight.
    for (const char* name : {"S1", "S2", "S3", "S4", "Boss", "Runner"}) {
        Vornel::EnemyComponent& e = Enemy(name);
        EXPECT_FALSE(e.angry) << name;
        EXPECT_FLOAT_EQ(e.health, e.maxHealth) << name;
    }
    EXPECT_TRUE(engine::Approximately(s3.transform().position(), spawn, 1e-3f));

    const auto failed = analytics->Named("progression_failed");
    // The first failure is from walking out earlier, the second from the death; the return to the
    // start point must not add a third, although it takes the hero out of the location.
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[0].data, (engine::AnalyticsData{{"reason", "run_away"}, {"stage", "1"}}));
    EXPECT_EQ(failed[1].data, (engine::AnalyticsData{{"reason", "player_died"}, {"stage", "1"}}));
    // The death ends the second start, so its handle must match that one and not the level already
    // failed.
    EXPECT_EQ(failed[1].handle.id, startsBefore[1].handle.id);
    EXPECT_EQ(failed[1].handle.level, 1);
}
