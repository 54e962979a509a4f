// What a player hears of a fight, through the game's own sound system into the recording audio
// service: a strike, a kill and the level-up it pays for each play their sound; with sound off none.
// The music tenses for the fight and eases back after it.
#include "game/combat/combat_world.h"

#include "framework/game_sounds.h"
#include "settings/sound_system.h"

namespace {

class HeardSoundsTest : public combat_test::CombatWorld, public testing::WithParamInterface<bool> {
protected:
    HeardSoundsTest() { levelUps = true; }
    int Heard(std::string_view name) const { return audio->Count(std::string(name)); }
};

TEST_P(HeardSoundsTest, AStrikeAKillAndALevelUpPlayOnlyWithSoundOn) {
    const bool soundOn = GetParam();
    Start([&](Vornel::PlayerData& p) {
        p.SoundOn = soundOn;
        p.exp = 100;  // the next level is due once the fight is over
    });
    ASSERT_NE(audio, nullptr);
    Boot().abilities->attackMoveDistance = 0;
    Vornel::EnemyComponent& enemy = Enemy("S4");
    enemy.health = 1;
    Place(enemy, NearHero(1.5f));
    for (int i = 0; i < 120 && enemy.health > 0; ++i) Frames();
    ASSERT_LE(enemy.health, 0);
    Place(enemy, {200, 0, 200});
    for (int i = 0; i < 400 && !Game().abilitiesOpened(); ++i) Frames();
    ASSERT_TRUE(Game().abilitiesOpened());

    const int on = soundOn ? 1 : 0;
    EXPECT_EQ(Heard(Vornel::Sounds::Strike) + Heard(Vornel::Sounds::Crit), on);
    EXPECT_EQ(Heard(Vornel::Sounds::EnemyDie), on);
    EXPECT_EQ(Heard(Vornel::Sounds::LevelUp), on);
    if (!soundOn) {
        EXPECT_TRUE(audio->effects.empty());
    }
}

class MusicMoodTest : public combat_test::CombatWorld {};

TEST_F(MusicMoodTest, TheMusicTensesWhileAnEnemyIsOnTheHeroAndEasesBackAfter) {
    Start();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->music(), "night_theme");
    Frames(5);
    EXPECT_EQ(audio->musicTension(), 0) << "the arena is no location: as calm as the home camp";

    Vornel::EnemyComponent& enemy = Enemy("S4");
    Place(enemy, NearHero(1.5f));
    for (int i = 0; i < 120 && Game().enemiesTouched.empty(); ++i) Frames();
    ASSERT_FALSE(Game().enemiesTouched.empty());
    Frames();
    EXPECT_EQ(audio->musicTension(), 1);

    Place(enemy, {200, 0, 200});
    for (int i = 0; i < 120 && !Game().enemiesTouched.empty(); ++i) Frames();
    ASSERT_TRUE(Game().enemiesTouched.empty());
    RunFor(Vornel::SoundSystem::kFightHold - 0.5);
    EXPECT_EQ(audio->musicTension(), 1) << "a fight's tension outlasts it";
    RunFor(1);
    EXPECT_EQ(audio->musicTension(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sound, HeardSoundsTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) { return param.param ? "On" : "Off"; });

}  // namespace
