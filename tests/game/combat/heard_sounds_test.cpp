// What a player hears of a fight, through the game's own sound system into the recording audio
// service: a strike, a kill and the level-up it pays for each play their sound; with sound off none.
#include "game/combat/combat_world.h"

#include "framework/game_sounds.h"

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
    for (int i = 0; i < 400 && !Game().abilitiesOpened; ++i) Frames();
    ASSERT_TRUE(Game().abilitiesOpened);

    const int on = soundOn ? 1 : 0;
    EXPECT_EQ(Heard(Vornel::Sounds::Strike) + Heard(Vornel::Sounds::Crit), on);
    EXPECT_EQ(Heard(Vornel::Sounds::EnemyDie), on);
    EXPECT_EQ(Heard(Vornel::Sounds::LevelUp), on);
    if (!soundOn) {
        EXPECT_TRUE(audio->effects.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Sound, HeardSoundsTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) { return param.param ? "On" : "Off"; });

}  // namespace
