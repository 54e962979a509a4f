// What a fight asks of the sound and haptics: strikes, kills (a boss's heavier) and the hero's death.
#include "game/combat/combat_world.h"

#include "framework/game_sounds.h"
#include "run/player_health_system.h"

#include <algorithm>

using namespace combat_test;

namespace {

// One haptic request as the handler received it, copied so that it can be compared after the
// frames have run.
struct VibroRequest {
    std::string name;
    Vornel::HapticPattern type;
    float cd;
};

class FeedbackRequestsTest : public CombatWorld {
protected:
    void SetUp() override {
        Start();
        Boot().abilities->attackMoveDistance = 0;
        // Installed after Start, so the lists hold nothing from the start-up frames.
        Vornel::GameSounds::SetPlayer([this](std::string_view name) { sounds.emplace_back(name); });
        Vornel::GameData::SetVibroHandler([this](const std::string& name, Vornel::HapticPattern type, float cd) {
            vibros.push_back({name, type, cd});
        });
    }
    void TearDown() override {
        // Both handlers are static and capture this fixture; left in place, they would be called
        // on a destroyed object in a later test.
        Vornel::GameSounds::SetPlayer(nullptr);
        Vornel::GameData::SetVibroHandler(nullptr);
    }
    // Waits up to 120 frames, two seconds of game time, for the blow that takes the last point,
    // then moves the body away so that it does not stand in the next fight.
    void KillNearHero(const std::string& name) {
        Vornel::EnemyComponent& e = Enemy(name);
        e.health = 1;
        Place(e, NearHero(1.5f));
        for (int i = 0; i < 120 && e.health > 0; ++i) Frames();
        ASSERT_LE(e.health, 0) << name;
        Place(e, {200, 0, 200});
    }
    int Heard(const std::string& name) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), name)); }

    std::vector<std::string> sounds;
    std::vector<VibroRequest> vibros;
};

TEST_F(FeedbackRequestsTest, AKillIsStruckThenDiesWithItsKindOfSoundAndHaptic) {
    struct Case {
        const char* enemy;
        std::string_view sound;
        const char* haptic;
        Vornel::HapticPattern type;
    } cases[] = {{"S1", Vornel::Sounds::EnemyDie, "Enemy Die", Vornel::HapticPattern::Success},
                 {"Boss", Vornel::Sounds::BossDie, "Boss Die", Vornel::HapticPattern::HeavyImpact}};
    for (const auto& c : cases) {
        sounds.clear();
        vibros.clear();
        KillNearHero(c.enemy);
        ASSERT_FALSE(sounds.empty()) << c.enemy;
        // The blow may or may not be a crit, so the two counts are added: exactly one of the
        // sounds must have been asked for, once.
        EXPECT_EQ(Heard(std::string(Vornel::Sounds::Strike)) + Heard(std::string(Vornel::Sounds::Crit)), 1) << c.enemy;
        // The blow, the death, then the coins flying to the counter.
        const auto death = std::find(sounds.begin(), sounds.end(), c.sound);
        ASSERT_NE(death, sounds.end()) << c.enemy;
        EXPECT_TRUE(*sounds.begin() == Vornel::Sounds::Strike || *sounds.begin() == Vornel::Sounds::Crit);
        // The search begins at the death sound, so a coin heard before it would not count.
        EXPECT_NE(std::find(death, sounds.end(), std::string(Vornel::Sounds::Coin)), sounds.end()) << c.enemy;
        ASSERT_EQ(vibros.size(), 1u) << c.enemy;
        EXPECT_EQ(vibros[0].name, c.haptic);
        EXPECT_EQ(vibros[0].type, c.type);
        EXPECT_EQ(vibros[0].cd, 0);
    }
}

TEST_F(FeedbackRequestsTest, TheHerosDeathAsksForAHeavyImpactOnce) {
    auto* health = engine->FindObjectOfType<Vornel::PlayerHealthSystem>();
    ASSERT_NE(health, nullptr);
    // A dodge would swallow the blow, so the chance is set to zero.
    Game().dodgeChance = 0;
    // Ten times the maximum health kills in one call, with no enemy needed.
    health->PlayerDamage(Player().maxHealth * 10);
    Frames(2);
    ASSERT_EQ(vibros.size(), 1u);
    EXPECT_EQ(vibros[0].name, "Death");
    EXPECT_EQ(vibros[0].type, Vornel::HapticPattern::HeavyImpact);
}

}  // namespace
