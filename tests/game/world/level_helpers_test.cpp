// The auto-balancer, the health potions and the goal marker in the shipped game.
#include "game/world/world_fixture.h"

#include "engine/platform/screen.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "framework/physics_listeners.h"
#include "framework/signals.h"
#include "level/auto_balancer.h"
#include "level/auto_balancer_system.h"
#include "level/boss_show_system.h"
#include "level/boss_shower.h"
#include "level/enemy_angry_component.h"
#include "level/gates_component.h"
#include "player/abilities_component.h"
#include "player/player_component.h"

#include <cmath>

using namespace world_test;

namespace {

class LevelHelpersTest : public GameWorld {
protected:
    // The first aggro group of location n with at least `size` members.
    std::vector<Vornel::EnemyComponent*> Group(int n, size_t size) {
        for (const auto& e : Location(n).enemies) {
            if (!e || e->IsBoss()) continue;
            const auto& group = e->angrier->group;
            if (group.size() < size) continue;
            std::vector<Vornel::EnemyComponent*> out;
            for (const auto& m : group) out.push_back(m.Get());
            return out;
        }
        return {};
    }
    std::vector<engine::Transform*> Potions() {
        std::vector<engine::Transform*> out;
        for (const auto& p : Game().healthPotions)
            if (p) out.push_back(p.Get());
        return out;
    }
    Vornel::BossShower& Marker() { return *engine->FindObjectOfType<Vornel::BossShower>(true); }
    bool MarkerShown() { return Marker().transform().localScale().x > 0.5f; }
};

}  // namespace

TEST_F(LevelHelpersTest, TheAutoBalancerCompoundsItsChangesWithTheDefaultAsset) {
    Start();
    std::string error;
    auto* defaults = engine->assets().Load<Vornel::AutoBalancer>("configs/auto_balancer", error);
    ASSERT_NE(defaults, nullptr) << error;
    // The asset is put in place by hand so that the expected factors do not depend on what the
    // scene has assigned.
    engine->FindObjectOfType<Vornel::AutoBalancerSystem>()->autoBalancer = defaults;
    auto& died = Vornel::SignalBus::Get<Vornel::SignalEnemyDied>();
    auto& heroDied = Vornel::SignalBus::Get<Vornel::SignalPlayerDied>();
    Vornel::EnemyComponent* skeleton = Location(0).enemies.front().Get();

    // The rows build on each other without a reset: ten kills give 1.01 to the tenth, about 1.105,
    // and the boss takes that to about 1.215.
    struct Step {
        const char* what;
        int kills, bossKills, deaths;
        float expected;
    } steps[] = {
        {"ten ordinary kills", 10, 0, 0, std::pow(1.01f, 10)},
        {"then a boss", 0, 1, 0, std::pow(1.01f, 10) * 1.1f},
    };
    for (const Step& s : steps) {
        // The signal is sent directly, so no enemy really dies and the same one can be counted
        // many times.
        for (int i = 0; i < s.kills; ++i) died.Dispatch(skeleton);
        for (int i = 0; i < s.bossKills; ++i) died.Dispatch(&Boss(0));
        EXPECT_NEAR(Player().healthCoeff, s.expected, 1e-4f) << s.what;
        EXPECT_NEAR(Player().damageCoeff, s.expected, 1e-4f) << s.what;
    }
    Player().healthCoeff = Player().damageCoeff = 1;
    heroDied.Dispatch();
    EXPECT_NEAR(Player().healthCoeff, 0.8f, 1e-6f);
    // Each death multiplies by 0.8, so two of them take 1 to 0.8 and then to 0.64.
    heroDied.Dispatch();
    EXPECT_NEAR(Player().damageCoeff, 0.64f, 1e-6f);
    // From 0.8 a factor of 1.01 gives 0.808, whereas adding 0.01 would give 0.81. Starting at 1
    // could not tell them apart.
    Player().healthCoeff = 0.8f;
    died.Dispatch(skeleton);
    EXPECT_NEAR(Player().healthCoeff, 0.808f, 1e-6f) << "a kill multiplies, never adds";
}

TEST_F(LevelHelpersTest, AWipedOutGroupDropsAPotionAtItsLastEnemysSpawnPointWhichOnlyTheHeroTakes) {
    Start();
    std::vector<Vornel::EnemyComponent*> group = Group(0, 3);
    ASSERT_GE(group.size(), 3u);
    Walk(Inside(0));
    for (size_t i = 0; i + 1 < group.size(); ++i) group[i]->Damage(1e6f);
    EXPECT_TRUE(Potions().empty());
    Vornel::EnemyComponent& last = *group.back();
    last.transform().SetPosition(last.pos + engine::Vector3(1, 0, 1));  // it fell elsewhere
    last.Damage(1e6f);
    ASSERT_EQ(Potions().size(), 1u);
    engine::Transform& potion = *Potions().front();
    EXPECT_LT(engine::Magnitude(potion.position() - last.pos), 1e-3f);
    EXPECT_EQ(potion.parent(), nullptr);
    RunFor(1.1);
    EXPECT_NEAR(potion.localScale().x, 1, 1e-3f);

    // An enemy on it leaves it lying; the hero at full health still takes it.
    Vornel::EnemyComponent& other = *Location(0).boss;
    other.transform().SetPosition(last.pos);
    Frames(3);
    EXPECT_EQ(Potions().size(), 1u);
    other.transform().SetPosition(other.pos);
    Game().vitals.Restore(Player().maxHealth);
    Walk(last.pos);
    Frames(2);
    EXPECT_TRUE(Potions().empty());
    EXPECT_EQ(Game().healthPotions.size(), 1u) << "the list keeps what was made";
}

TEST_F(LevelHelpersTest, ALoneEnemyDropsAPotionAtEveryKillAndAPotionHealsToFull) {
    Start();
    Vornel::EnemyComponent& boss = Boss(0);
    ASSERT_EQ(boss.angrier->group.size(), 1u) << "the boss stands apart from its skeletons";
    KillBoss(0);
    boss.Respawn();
    KillBoss(0);
    ASSERT_EQ(Potions().size(), 2u);
    RunFor(1.1);
    Game().vitals.Restore(5);
    engine::ParticleSystem* heal = Hero().abilities->healEffect.Get();
    ASSERT_NE(heal, nullptr);
    EXPECT_FALSE(heal->isPlaying());
    Walk(boss.pos);
    Frames(2);
    EXPECT_FLOAT_EQ(Game().playerHealth(), Player().maxHealth);
    EXPECT_TRUE(heal->isPlaying()) << "green motes rise around the healed hero";
}

TEST_F(LevelHelpersTest, TheMarkerBoxAndItsPinning) {
    Start();
    EXPECT_FLOAT_EQ(Marker().screenHeightOffset, 600);
    EXPECT_FLOAT_EQ(Marker().screenWidthOffset, 420);
    struct Case {
        engine::Vector2 at;
        engine::Vector2 placed;
        bool shown;
    } cases[] = {
        {{100, -200}, {100, -200}, false},
        {{900, 50}, {420, 50}, true},
        {{-100, -2000}, {-100, -600}, true},
        {{420, 0}, {420, 0}, true},  // on the border counts as outside
    };
    for (const Case& c : cases) {
        const Vornel::BossShower::Placement p = Vornel::BossShower::Place(c.at, 420, 600);
        EXPECT_EQ(p.shown, c.shown) << c.at.x << "," << c.at.y;
        EXPECT_FLOAT_EQ(p.position.x, c.placed.x);
        EXPECT_FLOAT_EQ(p.position.y, c.placed.y);
    }
    // A band along the top and a block in the bottom-right corner, as the HUD's panels and
    // buttons make them: the marker stops where its way out from the centre meets them.
    const engine::ui::UiRect zones[] = {{{-2000, 350}, {2000, 2000}}, {{200, -2000}, {2000, -300}}};
    const Case notched[] = {
        {{0, 2000}, {0, 350}, true},
        {{300, 2000}, {175, 350}, true},   // pinned at (300, 600), drawn back along that line
        {{0, 400}, {0, 350}, true},        // in the box but under the HUD: shown below it
        {{2000, -2000}, {210, -300}, true},
        {{900, 50}, {420, 50}, true},      // clear of both
        {{100, -200}, {100, -200}, false},
    };
    const auto expectPlaced = [](const Case& c, const Vornel::BossShower::Zones& z) {
        const Vornel::BossShower::Placement p = Vornel::BossShower::Place(c.at, 420, 600, z);
        EXPECT_EQ(p.shown, c.shown) << c.at.x << "," << c.at.y;
        if (!c.shown) return;
        EXPECT_NEAR(p.position.x, c.placed.x, 1e-3f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(p.position.y, c.placed.y, 1e-3f) << c.at.x << "," << c.at.y;
    };
    for (const Case& c : notched) expectPlaced(c, {.hud = zones});
    // The marker's reach of 20 around every zone; the hero round the centre, a hint on the left.
    const engine::ui::UiRect kept[] = {{{-200, -300}, {200, 50}}, {{-450, -50}, {-300, 50}}};
    const Case keptOff[] = {
        {{0, 2000}, {0, 330}, true},        // clear of the hero where it meets the band
        {{0, 360}, {0, 330}, true},         // under the band, beside it: its reach is kept
        {{200, 0}, {}, false},              // in sight beside the hero
        {{2000, 0}, {420, 0}, true},        // pinned to the border, clear of him
        {{-2000, 0}, {-280, 0}, true},      // drawn back off the hint
        {{1000, -1000}, {}, false},         // the way out to the corner block starts on the hero
    };
    for (const Case& c : keptOff) expectPlaced(c, {.hud = zones, .reach = 20, .keepOff = kept, .drawn = {{-20, -20}, {20, 20}}});
}

TEST_F(LevelHelpersTest, TheMarkerLeadsToTheFrontierAndHidesWhileASoulIsCarriedOrTheAltarIsFull) {
    // One soul already in the altar makes location 1 the frontier.
    Start([](Vornel::PlayerData& p) { p.soulsInAltar = 1; });
    auto& system = *engine->FindObjectOfType<Vornel::BossShowSystem>();
    Walk({3, 0, 0});
    EXPECT_EQ(Marker().target.Get(), &Location(1).gates.front()->transform()) << "outside: the first gate";
    EXPECT_EQ(Marker().image->color, system.bosses[1].color) << "picture 1";
    EXPECT_TRUE(MarkerShown()) << "the gate is far beyond the screen's box";

    KillBoss(1);
    ASSERT_TRUE(Game().soulInHands);
    // The marker reacts to the carried soul only when a frame runs.
    Frames(1);
    EXPECT_FALSE(Marker().target);
    EXPECT_FALSE(MarkerShown());

    // The soul is taken away without being added to the altar, so the frontier stays at location
    // 1.
    Game().soulInHands = nullptr;
    Walk(Inside(1) + engine::Vector3(0, 0, 0));
    // The boss was killed above and has to be alive again to become the target.
    Boss(1).Respawn();
    Frames(1);
    EXPECT_EQ(Marker().target.Get(), &Boss(1).transform()) << "inside: the boss";

    // Four souls fill the altar. The hero still stands inside with a living boss, so the count
    // alone must hide the marker.
    Player().soulsInAltar = 4;
    Frames(1);
    EXPECT_FALSE(MarkerShown());
}
