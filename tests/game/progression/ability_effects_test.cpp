// The abilities in a fight on the combat arena: each one changes the damage dealt, an enemy's
// speed or the hits taken, by the per-level values of the configuration.
#include "game/combat/combat_world.h"

#include "engine/anim/animator.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/ability_values.h"
#include "level/enemy_damager_component.h"
#include "level/enemy_move_component.h"
#include "player/abilities_component.h"
#include "progression/abilities_screen.h"
#include "progression/player_abilities_system.h"

#include <cmath>

using namespace combat_test;

namespace {

// Hits are told apart by their damage alone, so each test picks levels at which an ability's hit
// differs from the hero's ordinary strike.
class AbilityEffectsTest : public CombatWorld {
protected:
    // Start comes first because the listener and the configuration belong to the world it creates.
    // A null levels function leaves the player data as it is.
    void Begin(const std::function<void(Vornel::PlayerData&)>& levels) {
        Start(levels);
        ListenToHits();
        Boot().abilities->attackMoveDistance = 0;  // strikes would push the enemies about
    }
    Vornel::PlayerAbilitiesSystem& System() { return *engine->FindObjectOfType<Vornel::PlayerAbilitiesSystem>(); }
    Vornel::AbilitiesScreen& Buttons() { return *engine->FindObjectOfType<Vornel::AbilitiesScreen>(true); }
    // Matches the enemy by address and the damage within 1e-4. A strike that happened to deal the
    // same damage would be counted too.
    std::vector<Heard> HitsOn(const Vornel::EnemyComponent& e, float damage) const {
        std::vector<Heard> found;
        for (const Heard& h : hits)
            if (h.enemy == &e && std::abs(h.damage - damage) < 1e-4f) found.push_back(h);
        return found;
    }
    // Leaves height out, so a body that is lifted or sunk does not change the measured distance.
    static float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
        return engine::Magnitude(engine::Vector3(a.x - b.x, 0, a.z - b.z));
    }
};

}  // namespace

TEST(AbilityValues, PerLevelValuesOfTheDefaultConfiguration) {
    const Vornel::AbilitiesConfig c;
    // Dodge and vampirism are 0 at level 0, then 0.05 plus 0.01 a level, which gives 0.06 at level
    // 1 and 0.08 at level 3. At level 50 the slam radius would be 4 + 50 x 0.25 = 16.5 but stops
    // at 6. The vortex radius, the dodge lock and both aura factors stop at a limit too, while the
    // dodge chance, the aura radius and the crit values keep growing.
    struct Case {
        int level;
        float slamRadius, vortexRadius, dodge, dodgeLock, vamp, auraRadius, auraAttack, auraMove, crit, critFactor;
    } cases[] = {{0, 4, 2, 0, 1, 0, 3, 0.95f, 0.9f, 0.1f, 2},
                 {1, 4.25f, 2.2f, 0.06f, 0.98f, 0.06f, 3.2f, 0.94f, 0.88f, 0.15f, 2.01f},
                 {3, 4.75f, 2.6f, 0.08f, 0.94f, 0.08f, 3.6f, 0.92f, 0.84f, 0.25f, 2.03f},
                 {5, 5.25f, 3, 0.1f, 0.9f, 0.1f, 4, 0.9f, 0.8f, 0.35f, 2.05f},
                 {50, 6, 4, 0.55f, 0.35f, 0.55f, 13, 0.5f, 0.5f, 2.6f, 2.5f}};  // the caps
    namespace V = Vornel::AbilityValues;
    for (const Case& k : cases) {
        EXPECT_NEAR(V::StampRadius(c, k.level), k.slamRadius, 1e-5f) << k.level;
        EXPECT_NEAR(V::VortexRadius(c, k.level), k.vortexRadius, 1e-5f) << k.level;
        EXPECT_NEAR(V::DodgeChance(c, k.level), k.dodge, 1e-5f) << k.level;
        EXPECT_NEAR(V::DodgeLock(c, k.level), k.dodgeLock, 1e-5f) << k.level;
        EXPECT_NEAR(V::Vampirism(c, k.level), k.vamp, 1e-5f) << k.level;
        EXPECT_NEAR(V::AuraRadius(c, k.level), k.auraRadius, 1e-4f) << k.level;
        EXPECT_NEAR(V::AuraAttackFactor(c, k.level), k.auraAttack, 1e-5f) << k.level;
        EXPECT_NEAR(V::AuraMoveFactor(c, k.level), k.auraMove, 1e-5f) << k.level;
        EXPECT_NEAR(V::CritChance(c, k.level), k.crit, 1e-5f) << k.level;
        EXPECT_NEAR(V::CritFactor(c, k.level), k.critFactor, 1e-5f) << k.level;
    }
    // Slam 3, 4, 5, 7 and vortex 1, 1.35, 1.7, 2.4 at levels 1, 2, 3, 5; the balance, the weapon
    // and endurance scale both.
    const Vornel::ABConfig ab;
    const Vornel::ParamsConfig params;
    Vornel::PlayerData player;
    const int levels[] = {1, 2, 3, 5};
    const float slam[] = {3, 4, 5, 7}, vortex[] = {1, 1.35f, 1.7f, 2.4f};
    // The start value belongs to level 1, so a level adds (level - 1) steps: the slam at 5 is 3 +
    // 4 x 1 = 7 and the vortex is 1 + 4 x 0.35 = 2.4. A null weapon leaves the damage unscaled.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(V::AbilityDamage(c.stampDamageStart, c.stampDamagePerLevel, levels[i], ab, player, nullptr, params),
                    slam[i], 1e-5f);
        EXPECT_NEAR(V::AbilityDamage(c.vortexDamageStart, c.vortexDamagePerLevel, levels[i], ab, player, nullptr, params),
                    vortex[i], 1e-5f);
    }
    player.healthCoeff = 2;
    player.enduranceLevel = 5;
    Vornel::WeaponConfig hammer;
    hammer.abilityDamageMulty = 1.2f;
    // healthCoeff divides and the other two multiply: 3 / 2 = 1.5, x 1.2 for the hammer = 1.8, x
    // 1.5 for endurance level 5 = 2.7.
    EXPECT_NEAR(V::AbilityDamage(3, 1, 1, ab, player, &hammer, params), 3 / 2.0f * 1.2f * 1.5f, 1e-5f);
}

TEST_F(AbilityEffectsTest, SlamDamagesStunsAndThrowsBackTheCrowdButNotTheBoss) {
    Begin([](Vornel::PlayerData& p) { p.stampLevel = 1; });
    Vornel::EnemyComponent &s1 = Enemy("S1"), &s2 = Enemy("S2"), &boss = Enemy("Boss");
    Place(s1, NearHero(4.2f));  // inside the slam (4.25 + the body), outside the strikes
    Place(s2, NearHero(-4.2f));
    Place(boss, NearHero(0, 4.2f));
    // The ability system needs a few frames to notice who stands in range. A tap before that would
    // find an empty list.
    Frames(3);
    ASSERT_EQ(System().stampEnemies.size(), 3u);
    ASSERT_TRUE(Buttons().stampButton->gameObject().activeSelf());
    EXPECT_FALSE(Buttons().vortexButton->gameObject().activeSelf());  // not owned

    const engine::Vector3 hero = Hero().transform().position();
    // Measured before the tap, so the throw-back can be checked as a change in distance.
    const float before[] = {FlatDistance(s1.transform().position(), hero), FlatDistance(boss.transform().position(), hero)};
    Buttons().stampButton->Click();
    EXPECT_FLOAT_EQ(System().stampTimer, 10);
    RunFor(0.6);
    EXPECT_TRUE(hits.empty());  // the blow lands 0.65 s after the tap
    RunFor(0.1);
    for (Vornel::EnemyComponent* e : {&s1, &s2, &boss}) {
        EXPECT_EQ(HitsOn(*e, 3).size(), 1u) << e->gameObject().name;
        EXPECT_FLOAT_EQ(e->health, e->maxHealth - 3);
        // The 2 s stun starts with the blow at 0.65 s, so about 1.95 s are left at 0.7 s.
        EXPECT_GT(e->stun, 1.9f);
        EXPECT_TRUE(e->stunEffect->activeSelf());
    }
    EXPECT_TRUE(s1.anim->GetTrigger("Damage"));
    EXPECT_FALSE(boss.anim->GetTrigger("Damage"));  // bosses never flinch
    RunFor(1.1);
    // The skeleton ends one unit farther out, while the boss takes the same damage and stun but
    // keeps its place.
    EXPECT_NEAR(FlatDistance(s1.transform().position(), hero) - before[0], 1, 0.05f);  // stampMovePower
    EXPECT_NEAR(FlatDistance(boss.transform().position(), hero), before[1], 1e-3f);

    // The cool-down runs from the tap; a second tap before it ends does nothing.
    const float fill = Buttons().stampReload->fillAmount;
    EXPECT_GT(fill, 0.7f);
    EXPECT_LT(fill, 0.9f);
    Buttons().stampButton->Click();
    // Longer than the 0.65 s a blow takes to land, so an accepted second tap would show up as a
    // second hit.
    RunFor(1);
    EXPECT_EQ(HitsOn(s1, 3).size(), 1u);
    // The stun ends after 2 s: effect hidden, collision back.
    RunFor(0.3);
    // 3.1 s after the tap, past the 2.65 s at which the stun runs out.
    EXPECT_LE(s1.stun, 0);
    EXPECT_FALSE(s1.stunEffect->activeSelf());
}

TEST_F(AbilityEffectsTest, AStunnedEnemyNeitherStrikesNorMoves) {
    Begin([](Vornel::PlayerData& p) { p.stampLevel = 1; });
    Vornel::EnemyComponent& boss = Enemy("Boss");  // stays in reach: bosses are not thrown
    Vornel::EnemyComponent& runner = Enemy("Runner");
    Place(boss, NearHero(1.5f));
    Place(runner, NearHero(0, 3.8f));
    // Both are made angry so that they would strike or chase if nothing held them. Otherwise their
    // standing still would prove nothing.
    boss.angry = runner.angry = true;
    Frames(3);
    Buttons().stampButton->Click();
    RunFor(0.7);
    ASSERT_GT(boss.stun, 0);
    // Counted after the blow has landed, since strikes made during its 0.65 s wind-up are allowed.
    const size_t struck = heroStrikes.size();
    const engine::Vector3 at = runner.transform().position();
    RunFor(1.2);  // still stunned: the throw-back has ended
    EXPECT_EQ(heroStrikes.size(), struck);
    const engine::Vector3 thrown = runner.transform().position();
    // Ends 2.4 s after the tap, still inside the stun, which lasts until about 2.65 s. The runner
    // must not move at all in this span.
    RunFor(0.5);
    EXPECT_EQ(runner.transform().position(), thrown);
    EXPECT_GT(FlatDistance(thrown, Hero().transform().position()), FlatDistance(at, Hero().transform().position()));
    RunFor(2.5);  // free again: the boss strikes, the runner comes back
    EXPECT_GT(heroStrikes.size(), struck);
    EXPECT_LT(FlatDistance(runner.transform().position(), Hero().transform().position()),
              FlatDistance(thrown, Hero().transform().position()));
}

TEST_F(AbilityEffectsTest, TheVortexTicksEveryHalfSecondCatchesSkeletonsAndRefusesTheSlam) {
    Begin([](Vornel::PlayerData& p) {
        p.vortexLevel = 1;
        p.stampLevel = 1;
    });
    Game().playerDamage = 0.5f;  // strikes told apart from the vortex's ticks of 1
    Vornel::EnemyComponent &s1 = Enemy("S1"), &s2 = Enemy("S2"), &boss = Enemy("Boss");
    Place(s1, NearHero(1.8f));
    Place(s2, NearHero(-1.8f));
    Place(boss, NearHero(0, 2.0f));
    // Angry skeletons in reach would strike, so their silence later comes from being caught.
    s1.angry = s2.angry = true;
    Frames(3);
    ASSERT_EQ(System().vortexEnemies.size(), 3u);
    // The spin turns the hero's animated model. The reference is kept so that the same transform
    // can be read again when the spin is over.
    const auto& model = Hero().Anim->transform();

    Buttons().vortexButton->Click();
    Frames();
    EXPECT_TRUE(s1.vortex);
    EXPECT_TRUE(s1.anim->GetBool("Vortex"));
    EXPECT_FALSE(boss.vortex);  // hit, never caught
    EXPECT_TRUE(Hero().abilities->vortexEffect->activeSelf());
    EXPECT_NE(model.localRotation(), engine::Quaternion(1, 0, 0, 0));

    Buttons().stampButton->Click();  // refused while spinning, and no cool-down starts
    EXPECT_FLOAT_EQ(System().stampTimer, 0);

    const size_t struck = heroStrikes.size();
    // The vortex works for 5 s. At one tick every half second that makes ten, and nine are
    // accepted because the first or last may fall just outside the frames counted.
    RunFor(5.1);
    for (Vornel::EnemyComponent* e : {&s1, &s2, &boss}) {
        const size_t ticks = HitsOn(*e, 1).size();
        EXPECT_GE(ticks, 9u) << e->gameObject().name;
        EXPECT_LE(ticks, 10u) << e->gameObject().name;
    }
    // The caught skeletons did not strike; only the boss may have.
    for (size_t i = struck; i < heroStrikes.size(); ++i) EXPECT_FLOAT_EQ(heroStrikes[i].damage, boss.damager->damage);
    EXPECT_FALSE(s1.vortex);
    EXPECT_FALSE(Hero().abilities->vortexEffect->activeSelf());
    // The model must return to exactly no rotation, or the hero would stay turned after each spin.
    EXPECT_EQ(model.localRotation(), engine::Quaternion(1, 0, 0, 0));
    EXPECT_FLOAT_EQ(System().vortexWorkTimer, 0);
    EXPECT_GT(System().vortexTimer, 14);  // the cool-down runs from the tap
}

TEST_F(AbilityEffectsTest, TheAuraSlowsMovingAndStrikingOnlyInsideIt) {
    Begin([](Vornel::PlayerData& p) { p.slowAuraLevel = 5; });
    // At level 5 moving drops to 0.9 - 5 x 0.02 = 0.8 and striking to 0.95 - 5 x 0.01 = 0.9.
    EXPECT_FLOAT_EQ(Game().slowauraMove, 0.8f);
    EXPECT_FLOAT_EQ(Game().slowauraAttack, 0.9f);
    ASSERT_TRUE(Hero().abilities->aura->activeSelf());
    Vornel::EnemyComponent& runner = Enemy("Runner");
    runner.angry = true;

    // Running at full speed for 0.25 s, outside and then inside the aura (radius 4).
    auto covered = [&](float from) {
        Place(runner, NearHero(from));
        Frames(40);  // turned to face the hero
        runner.mover->speed = runner.data->moveSpeed;
        const engine::Vector3 a = runner.transform().position();
        RunFor(0.25);
        return FlatDistance(runner.transform().position(), a);
    };
    const float outside = covered(12);
    EXPECT_FALSE(runner.slow);
    const float inside = covered(3.9f);
    EXPECT_TRUE(runner.slow);
    EXPECT_FLOAT_EQ(runner.anim->GetFloat("SlowValue"), 0.9f);
    // Dividing the two runs cancels the runner's own speed and leaves only the aura's factor.
    EXPECT_NEAR(inside / outside, 0.8f, 0.03f);

    // A strike every 2 / 0.9 s inside instead of every 2 s.
    Vornel::EnemyComponent& s3 = Enemy("S3");
    // Sent far away so that the strikes recorded from here on come from S3 alone.
    Place(runner, {120, 0, 30});
    Place(s3, NearHero(1.5f));
    s3.angry = true;
    RunFor(7.5);
    ASSERT_GE(heroStrikes.size(), 3u);
    // Uses the last two strikes, because the wait before the first also depends on how S3 came
    // into position.
    const double gap = heroStrikes.back().time - heroStrikes[heroStrikes.size() - 2].time;
    EXPECT_NEAR(gap, 2 / 0.9, 3 * kFrame);
    // Leaving the aura must undo both the flag and the animation speed.
    Place(s3, {60, 0, 30});
    Frames(3);
    EXPECT_FALSE(s3.slow);
    EXPECT_FLOAT_EQ(s3.anim->GetFloat("SlowValue"), 1);
}

// The radius formula gives 3 even at level 0, so an enemy at distance 2 would be caught if the
// aura were not switched off by its level.
TEST_F(AbilityEffectsTest, WithoutTheAuraNobodyIsSlowed) {
    Begin(nullptr);
    EXPECT_FALSE(Hero().abilities->aura->activeSelf());
    Vornel::EnemyComponent& s1 = Enemy("S1");
    Place(s1, NearHero(2));
    Frames(3);
    EXPECT_FALSE(s1.slow);
    EXPECT_TRUE(System().slowAuraEnemies.empty());
}

TEST_F(AbilityEffectsTest, DodgeAvoidsSomeStrikesAndThenLocksOut) {
    Begin([](Vornel::PlayerData& p) {
        p.dodgeLevel = 1;
        p.enduranceLevel = 1000;  // survives every strike below
    });
    EXPECT_FLOAT_EQ(Game().dodgeChance, 0.06f);
    EXPECT_TRUE(Buttons().dodgeIcon->activeSelf());
    // Strikes are sent straight through the signal, so their number and damage do not depend on
    // enemies or their timing.
    auto& strike = Vornel::SignalBus::Get<Vornel::SignalDamagePlayer>();
    int dodged = 0;
    for (int i = 0; i < 200; ++i) {
        const float health = Game().playerHealth();
        strike.Dispatch(1);
        // The strike takes effect during Dispatch, so unchanged health straight afterwards means a
        // dodge.
        if (Game().playerHealth() == health) ++dodged;
        RunFor(1);  // past the lock-out
    }
    // The expected count is 200 x 0.06 = 12. The wide bounds allow for chance.
    EXPECT_GE(dodged, 4);  // 6 % of 200
    EXPECT_LE(dodged, 22);

    // Every roll a dodge: the first strike is avoided, the next lands while the lock runs.
    Game().dodgeChance = 1;
    RunFor(1);
    const float health = Game().playerHealth();
    strike.Dispatch(1);
    EXPECT_FLOAT_EQ(Game().playerHealth(), health);
    EXPECT_NEAR(Game().dodgeTimer, 0.98f, 1e-5f);
    EXPECT_FLOAT_EQ(Buttons().dodgeReload->fillAmount, 1);
    // 0.5 s into the 0.98 s lock, so the strike lands even though each roll would succeed. Another
    // 0.5 s later the lock is over and the next strike is avoided, which leaves health only 1
    // lower.
    RunFor(0.5);
    strike.Dispatch(1);
    EXPECT_FLOAT_EQ(Game().playerHealth(), health - 1);
    RunFor(0.5);
    EXPECT_LT(Buttons().dodgeReload->fillAmount, 0.02f);
    strike.Dispatch(1);
    EXPECT_FLOAT_EQ(Game().playerHealth(), health - 1);
}

TEST_F(AbilityEffectsTest, CriticalHitsComeByChanceAndHitHarder) {
    Begin([](Vornel::PlayerData& p) { p.critLevel = 5; });
    Vornel::EnemyComponent& s1 = Enemy("S1");
    // Far more health than 30 s of strikes can take, so the target lasts for the whole sample.
    s1.health = s1.maxHealth = 1e6f;
    Place(s1, NearHero(1.5f));
    RunFor(30);
    int crits = 0;
    for (const Heard& h : hits) {
        if (!h.crit) {
            EXPECT_FLOAT_EQ(h.damage, Game().playerDamage);
            continue;
        }
        ++crits;
        // The factor at level 5 is 2 + 5 x 0.01 = 2.05, with no value in between: a hit is either
        // plain or multiplied by exactly this.
        EXPECT_FLOAT_EQ(h.damage, Game().playerDamage * 2.05f);
    }
    ASSERT_GE(hits.size(), 25u);
    EXPECT_GE(crits, 4);  // 35 % of about 29 strikes
    EXPECT_LE(crits, 20);
}

TEST_F(AbilityEffectsTest, VampirismHealsAShareOfTheSlamsDamage) {
    Begin([](Vornel::PlayerData& p) {
        p.stampLevel = 3;  // 5 damage
        p.vampLevel = 1;   // never offered, still at work when stored
    });
    EXPECT_FLOAT_EQ(Game().vamp, 0.06f);
    EXPECT_TRUE(Buttons().vampIcon->activeSelf());
    Place(Enemy("S1"), NearHero(4.2f));
    Frames(3);
    // Health is set below its maximum so that there is room to heal. One enemy hit for 5 gives
    // back 5 x 0.06 = 0.3.
    Game().vitals.Restore(10);
    Buttons().stampButton->Click();
    RunFor(0.7);
    EXPECT_NEAR(Game().playerHealth(), 10.3f, 1e-4f);
}

TEST_F(AbilityEffectsTest, AnEnemyKilledByTheSlamVanishesIfAuthoredSoAndLeavesItsDeathEffect) {
    Begin([](Vornel::PlayerData& p) { p.stampLevel = 10; });  // 12 damage: S4 has 10
    Vornel::EnemyComponent& s4 = Enemy("S4");
    s4.hideAtDeath = true;
    // Created as a child of the enemy, so it would be switched off together with it. It stays
    // visible only if death detaches it first.
    engine::GameObject* fx = engine->CreateGameObject("DeathFX", &s4.transform());
    auto* particles = fx->AddComponent<engine::ParticleSystem>();
    particles->playOnAwake = false;
    s4.deathFX = particles;
    Place(s4, NearHero(4.2f));
    Frames(3);
    Buttons().stampButton->Click();
    RunFor(0.7);
    EXPECT_LE(s4.health, 0);
    EXPECT_FALSE(s4.gameObject().activeSelf());
    EXPECT_EQ(fx->transform().parent(), nullptr);  // stays in the world
    EXPECT_TRUE(particles->isActiveAndEnabled());
    EXPECT_GT(particles->transform().position().y, 1.4f);
    Frames();
    EXPECT_TRUE(System().stampEnemies.empty());  // dropped within the frame
    EXPECT_EQ(s4.stun, 0);                       // the fallen are not stunned
}
