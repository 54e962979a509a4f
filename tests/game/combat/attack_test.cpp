// The hero's automatic strikes: rhythm, reach, crits and push-back.
#include "game/combat/combat_world.h"

#include "feedback/floating_text.h"
#include "player/attacker_component.h"

#include <algorithm>

using namespace combat_test;
using Vornel::EnemyComponent;

namespace {

class AttackTest : public CombatWorld {
protected:
    void SetUp() override {
        Start();
        ListenToHits();
    }
    // Frames until an enemy is in the attack list; the game time then.
    double UntilTouched() {
        for (int i = 0; i < 30 && Game().enemiesTouched.empty(); ++i) Frames();
        EXPECT_FALSE(Game().enemiesTouched.empty());
        return Now();
    }
    bool InList(EnemyComponent& e) {
        const auto& l = Game().enemiesTouched;
        return std::find(l.begin(), l.end(), engine::Ref<EnemyComponent>(&e)) != l.end();
    }
    int HitsOn(const EnemyComponent& e) const {
        return static_cast<int>(
            std::count_if(hits.begin(), hits.end(), [&](const Heard& h) { return h.enemy == &e; }));
    }
};

}  // namespace

TEST_F(AttackTest, FirstStrikeAfterHalfAnIntervalThenEveryIntervalPlusAFrame) {
    Boot().abilities->attackMoveDistance = 0;  // a push of 1 would take it out of reach
    ASSERT_FLOAT_EQ(Game().playerAttackRate, 1.0f);
    std::vector<int> swings;
    const Vornel::Connection listening = Vornel::SignalBus::Get<Vornel::SignalEnemyDamaged>().AddListener(
        &swings, [&](EnemyComponent*, float, bool) { swings.push_back(Hero().attacker->AttackIndex); });
    Place(Enemy("S1"), NearHero(1.5f));
    const double touched = UntilTouched();
    RunFor(3.2);

    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].time - touched, 0.5, 1.5 * kFrame);
    for (size_t i = 1; i < hits.size(); ++i) {
        const double gap = hits[i].time - hits[i - 1].time;
        EXPECT_GE(gap, 1.0 + 0.5 * kFrame) << "strike " << i;  // the frame after a strike only re-arms
        EXPECT_LE(gap, 1.0 + 2.5 * kFrame) << "strike " << i;
    }
    // Swing triggers alternate 1, 3, 1: the index after each swing.
    EXPECT_EQ(swings, (std::vector<int>{3, 1, 3}));
}

TEST_F(AttackTest, NoEnemyInReachKeepsTheTimerAtHalfAnInterval) {
    RunFor(2);
    EXPECT_TRUE(hits.empty());
    EXPECT_FLOAT_EQ(Hero().attacker->attackTimer, 0.5f);
}

TEST_F(AttackTest, AStrikeHitsEveryLivingEnemyInReachAndDropsTheFarAndTheDead) {
    Boot().abilities->attackMoveDistance = 0;  // keep them where they are put
    struct Case {
        const char* enemy;
        engine::Vector3 at;
        bool deadOnEntry;
        bool hit;
    } cases[] = {
        {"S1", NearHero(1.5f), false, true},
        {"S2", NearHero(2.2f, 1.0f), false, true},  // 2.42: just inside 2.5
        {"S3", NearHero(-3.0f), false, false},      // inside the volume, beyond the reach
        {"S4", NearHero(0, 2.0f), true, false},     // enters dead: never listed
    };
    for (const auto& c : cases) {
        if (c.deadOnEntry) Enemy(c.enemy).health = 0;
        Place(Enemy(c.enemy), c.at);
    }
    UntilTouched();
    Frames(2);
    EXPECT_TRUE(InList(Enemy("S3")));
    EXPECT_FALSE(InList(Enemy("S4")));
    RunFor(0.55);

    for (const auto& c : cases) {
        EXPECT_EQ(HitsOn(Enemy(c.enemy)), c.hit ? 1 : 0) << c.enemy;
        EXPECT_EQ(InList(Enemy(c.enemy)), c.hit) << c.enemy;
    }
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].time, hits[1].time);  // one strike

    // S3 stays out of the list although it is still inside the volume, until it comes back in.
    RunFor(1.1);
    EXPECT_EQ(HitsOn(Enemy("S3")), 0);
    Place(Enemy("S3"), NearHero(-30));
    Frames(3);
    Place(Enemy("S3"), NearHero(-2));
    RunFor(1.1);
    EXPECT_EQ(HitsOn(Enemy("S3")), 1);

    // An enemy that died by other means is dropped by the next strike without a hit.
    Enemy("S1").health = -1;
    const int before = HitsOn(Enemy("S1"));
    RunFor(1.1);
    EXPECT_EQ(HitsOn(Enemy("S1")), before);
    EXPECT_FALSE(InList(Enemy("S1")));
}

TEST_F(AttackTest, CriticalHitsNeedACritLevel) {
    Boot().abilities->attackMoveDistance = 0;
    struct Case {
        int critLevel;
        float chanceStart;
        bool crit;
        float damage;
    } cases[] = {
        {0, 1.0f, false, 1.0f},  // a certain chance does nothing without the ability
        {1, 1.0f, true, 2.01f},  // x (critDamageMultyStart 2 + 0.01 per level)
        {3, 1.0f, true, 2.03f},
        {2, -1.0f, false, 1.0f},  // a chance that can never be met
    };
    Place(Enemy("S1"), NearHero(1.5f));
    UntilTouched();
    for (const auto& c : cases) {
        Player().critLevel = c.critLevel;
        Boot().abilities->critChanceStart = c.chanceStart;
        Boot().abilities->critChancePerLevel = 0;
        const size_t before = hits.size();
        RunFor(1.05);
        ASSERT_EQ(hits.size(), before + 1) << "crit level " << c.critLevel;
        EXPECT_EQ(hits.back().crit, c.crit) << "crit level " << c.critLevel;
        EXPECT_NEAR(hits.back().damage, c.damage, 1e-5f) << "crit level " << c.critLevel;
    }
}

TEST_F(AttackTest, HitsArePushedBackExceptBosses) {
    struct Case {
        const char* enemy;
        engine::Vector3 at;
        float push;  // attackMoveDistance 1 x playerAttackRate 1 ^ 1
    } cases[] = {{"S1", NearHero(1.5f), 1.0f}, {"Boss", NearHero(-1.5f), 0.0f}};
    for (const auto& c : cases) Place(Enemy(c.enemy), c.at);
    UntilTouched();
    std::vector<engine::Vector3> before;
    for (const auto& c : cases) before.push_back(Enemy(c.enemy).transform().position());
    RunFor(0.55);
    ASSERT_EQ(hits.size(), 2u);
    const engine::Vector3 hero = Hero().transform().position();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const engine::Vector3 now = Enemy(cases[i].enemy).transform().position();
        const engine::Vector3 away = engine::Normalized(before[i] - hero);
        EXPECT_NEAR(engine::Dot(now - before[i], away), cases[i].push, 0.05f) << cases[i].enemy;
    }
}

TEST_F(AttackTest, VampirismHealsByAShareOfEachHitUpToTheMaximum) {
    Boot().abilities->attackMoveDistance = 0;
    Player().vampLevel = 1;
    Game().vamp = 2.1f;  // a hit of 1 heals 2.1, shown rounded up
    Game().vitals.Restore(Player().maxHealth - 3);
    Place(Enemy("S1"), NearHero(1.5f));
    UntilTouched();
    RunFor(0.55);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(Game().playerHealth(), Player().maxHealth - 0.9f);
    ASSERT_FALSE(Game().allTexts.empty());
    EXPECT_EQ(Game().allTexts.back()->txt->text, "+3");
    RunFor(1.05);
    EXPECT_FLOAT_EQ(Game().playerHealth(), Player().maxHealth);  // capped
}
