// Enemies noticing the hero in groups, striking it, and being drawn down to the ground.
#include "game/combat/combat_world.h"

#include "level/enemy_damager_component.h"

using namespace combat_test;

namespace {

class EnemyBehaviourTest : public CombatWorld {
protected:
    void SetUp() override {
        Start();
        ListenToHits();
        Boot().abilities->attackMoveDistance = 0;  // the hero's hits would push them out of reach
    }
    // Frames until `e` is angry (at most a second); false if it never gets angry.
    bool UntilAngry(Vornel::EnemyComponent& e) {
        for (int i = 0; i < 60 && !e.angry; ++i) Frames();
        return e.angry;
    }
};

}  // namespace

TEST_F(EnemyBehaviourTest, TheHeroEnteringOneAggroVolumeAngersTheWholeGroupInThatFrame) {
    Place(Hero(), Enemy("S1").transform().position() + engine::Vector3(3, 0, 0));
    ASSERT_TRUE(UntilAngry(Enemy("S1")));
    EXPECT_TRUE(Enemy("S2").angry);  // 10 units away, in S1's group
    for (const char* calm : {"S3", "S4", "Boss", "Runner"}) EXPECT_FALSE(Enemy(calm).angry) << calm;
}

TEST_F(EnemyBehaviourTest, EnteringTheVolumeOfAnAngryEnemyAgainChangesNothing) {
    Place(Hero(), Enemy("S1").transform().position() + engine::Vector3(3, 0, 0));
    ASSERT_TRUE(UntilAngry(Enemy("S1")));
    Enemy("S2").angry = false;
    Place(Hero(), {0, 0, 0});
    Frames(5);
    Place(Hero(), Enemy("S1").transform().position() + engine::Vector3(3, 0, 0));
    Frames(10);
    EXPECT_FALSE(Enemy("S2").angry);
}

TEST_F(EnemyBehaviourTest, StrikesComeOneIntervalAfterReachingTheHeroAndRestartAfterLeaving) {
    Vornel::EnemyComponent& s3 = Enemy("S3");
    ASSERT_FLOAT_EQ(s3.data->attackRate, 2.0f);
    const engine::Vector3 spot = s3.transform().position();
    // Angry first, from outside the strike reach (1 x 1.5), then in reach.
    Place(Hero(), spot + engine::Vector3(3, 0, 0));
    ASSERT_TRUE(UntilAngry(s3));
    Frames(5);
    Place(Hero(), spot + engine::Vector3(1.2f, 0, 0));
    for (int i = 0; i < 10 && !s3.damager->touched; ++i) Frames();
    ASSERT_TRUE(s3.damager->touched);
    const double inReach = Now();
    RunFor(6.2);
    ASSERT_EQ(heroStrikes.size(), 3u);
    EXPECT_NEAR(heroStrikes[0].time - inReach, 2.0, 1.5 * kFrame);
    for (size_t i = 1; i < heroStrikes.size(); ++i) {
        const double gap = heroStrikes[i].time - heroStrikes[i - 1].time;
        EXPECT_GE(gap, 2.0 + 0.5 * kFrame);
        EXPECT_LE(gap, 2.0 + 2.5 * kFrame);
    }
    EXPECT_FLOAT_EQ(heroStrikes[0].damage, s3.damager->damage);

    // Out of reach and back: a full interval again.
    Place(Hero(), spot + engine::Vector3(3, 0, 0));
    RunFor(1.5);
    const size_t before = heroStrikes.size();
    Place(Hero(), spot + engine::Vector3(1.2f, 0, 0));
    for (int i = 0; i < 10 && !s3.damager->touched; ++i) Frames();
    const double back = Now();
    RunFor(2.2);
    ASSERT_EQ(heroStrikes.size(), before + 1);
    EXPECT_NEAR(heroStrikes.back().time - back, 2.0, 1.5 * kFrame);
}

TEST_F(EnemyBehaviourTest, AChasingEnemyAboveTheGroundIsDrawnDownToIt) {
    Vornel::EnemyComponent& runner = Enemy("Runner");
    const engine::Vector3 spot = runner.transform().position();
    Place(runner, spot + engine::Vector3(0, 2, 0));
    Place(Hero(), spot + engine::Vector3(3.5f, 0, 0));
    ASSERT_TRUE(UntilAngry(runner));
    RunFor(0.5);
    const float midway = runner.transform().position().y;
    EXPECT_LT(midway, 2.0f);
    RunFor(3);
    EXPECT_GE(runner.transform().position().y, -0.01f);
    EXPECT_LT(runner.transform().position().y, 0.1f);
}
