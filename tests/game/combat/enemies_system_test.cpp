// Enemies prepared at the difficulty stage, the kill reward, the floating numbers of hits.
#include "game/combat/combat_world.h"

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "feedback/floating_text.h"
#include "level/enemy_damager_component.h"
#include "level/hp_bar.h"
#include "player/camera_point_component.h"

#include <functional>

using namespace combat_test;

namespace {
class EnemiesSystemTest : public CombatWorld {};
}  // namespace

// Stage 1 gives health (10 + 10) x 10 = 200 and damage (1 + 10) x 10 = 110; stage 2 gives (10 +
// 20) x 100 = 3000 and (1 + 20) x 100 = 2100. The shown level equals the damage because both start
// from base 1.
TEST_F(EnemiesSystemTest, HealthDamageAndShownLevelGrowWithTheStage) {
    // DifficultyConfig: every add 10, every multy 10; value = (base + 10 s) x 10^s.
    struct Case {
        int stage;
        float weakHealth;   // base 10
        float damage;       // base 1
        const char* level;  // base 1
    } cases[] = {{0, 10, 1, "1"}, {1, 200, 110, "110"}, {2, 3000, 2100, "2100"}};
    for (const auto& c : cases) {
        // Destroyed first on purpose: assigning the new engine directly would build it while the
        // old one still lives.
        engine.reset();
        engine = std::make_unique<engine::Engine>(Settings());
        Start([&](Vornel::PlayerData& p) { p.difficulty = c.stage; });
        Vornel::EnemyComponent& weak = Enemy("S4");
        EXPECT_FLOAT_EQ(weak.maxHealth, c.weakHealth) << "stage " << c.stage;
        EXPECT_FLOAT_EQ(weak.health, c.weakHealth) << "stage " << c.stage;
        EXPECT_FLOAT_EQ(weak.damager->damage, c.damage) << "stage " << c.stage;
        ASSERT_TRUE(weak.hpBar);
        EXPECT_EQ(weak.hpBar->level->text, c.level) << "stage " << c.stage;
    }
}

TEST_F(EnemiesSystemTest, EachKillPaysExperienceAndMoneyAndIsSaved) {
    Start();
    ListenToHits();
    // Hits no longer push their target, so an enemy stays where the test places it until it dies.
    Boot().abilities->attackMoveDistance = 0;
    // exp 10 at stage 0: 10 x expCoeff x U(0.8, 1.25) x expCoeff x U(0.8, 1.25), money the same range.
    const float low = 10 * 0.8f * 0.8f, high = 10 * 1.25f * 1.25f;
    int kills = 0;
    for (const char* name : {"S1", "S2"}) {
        Vornel::EnemyComponent& e = Enemy(name);
        // With one point left a single blow is enough, and it has to fall within the 1.2 seconds
        // run below.
        e.health = 1;
        // Taken anew for each enemy, because the rewards add up in the same record and only the
        // difference belongs to this kill.
        const float exp = Player().exp, money = Player().money;
        Place(e, NearHero(1.5f));
        RunFor(1.2);
        ASSERT_LE(e.health, 0) << name;
        ++kills;
        EXPECT_EQ(Player().kills, kills);
        // The bounds leave out expCoeff, so they hold for a coefficient of 1: from 6.4 to 15.625.
        EXPECT_GE(Player().exp - exp, low);
        EXPECT_LE(Player().exp - exp, high);
        EXPECT_GE(Player().money - money, low);
        EXPECT_LE(Player().money - money, high);
        EXPECT_FALSE(e.hpBar->Alive()) << name;
        EXPECT_FALSE(e.Char->enabled()) << name;

        // Read from the preferences and not from the live record, so this passes only if the kill
        // itself led to a save.
        auto stored = Stored();
        EXPECT_EQ(stored->kills, kills);
        EXPECT_FLOAT_EQ(stored->exp, Player().exp);
        EXPECT_FLOAT_EQ(stored->money, Player().money);
        Place(e, {200, 0, 200});  // out of the way, dead
    }
}

// Rounding goes to the nearest whole number: 12.6 reads 13 and 12.4 reads 12. A crit adds the
// mark, the yellow colour and a scale of 1.5, whatever the amount.
TEST_F(EnemiesSystemTest, HitsShowTheirDamageWithoutDecimalsAndCritsWithAnExclamationMark) {
    Start();
    struct Case {
        float damage;
        bool crit;
        const char* text;
        engine::Color color;
        float scale;
    } cases[] = {
        {12.6f, true, "13!", {1, 208 / 255.0f, 0, 1}, 1.5f},
        {12.4f, false, "12", engine::Color::White(), 1.0f},
        {12.4f, true, "12!", {1, 208 / 255.0f, 0, 1}, 1.5f},
    };
    for (const auto& c : cases) {
        const size_t before = Game().allTexts.size();
        // Sent straight on the bus, so no blow is needed and the amount is exact. The text must be
        // in the list as soon as Dispatch returns, since no frame runs before the checks.
        Vornel::SignalBus::Get<Vornel::SignalEnemyDamaged>().Dispatch(&Enemy("S1"), c.damage, c.crit);
        ASSERT_EQ(Game().allTexts.size(), before + 1);
        Vornel::FloatingText* shown = Game().allTexts.back().Get();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->txt->text, c.text);
        // Red is 1 in both the crit colour and white, so only green and blue can tell them apart.
        EXPECT_NEAR(shown->txt->color.g, c.color.g, 1e-3f) << c.text;
        EXPECT_NEAR(shown->txt->color.b, c.color.b, 1e-3f) << c.text;
        EXPECT_FLOAT_EQ(shown->transform().localScale().x, c.scale) << c.text;
    }
    // Expired texts are pruned from the list.
    RunFor(1.6);
    EXPECT_TRUE(Game().allTexts.empty());
}

TEST_F(EnemiesSystemTest, TheBarShowsHealthRoundedUpOverTheMaximum) {
    Start();
    Vornel::EnemyComponent& weak = Enemy("S4");
    weak.health = 6.1f;
    // Updated by hand, so that no frame passes in which the fight could change the health just
    // set.
    weak.hpBar->Upd();
    EXPECT_EQ(weak.hpBar->health->text, "7/10");
    // The fill uses the exact values, 6.1 / 10 = 0.61, while the label rounds 6.1 up to 7.
    EXPECT_NEAR(weak.hpBar->bar->fillAmount, 0.61f, 1e-5f);
    // A maximum grown to a fraction never reads below the health at full health.
    weak.maxHealth = weak.health = 270.4f;
    weak.hpBar->Upd();
    // Both numbers are rounded up, 270.4 to 271, so a full bar reads the same on each side.
    EXPECT_EQ(weak.hpBar->health->text, "271/271");
    EXPECT_TRUE(Enemy("Boss").hpBar->bossIcon->activeSelf());
    EXPECT_FALSE(weak.hpBar->bossIcon->activeSelf());
}

TEST_F(EnemiesSystemTest, BarsFloatAboveTheirEnemiesHigherForBosses) {
    Start();
    const engine::Camera* camera = Game().cam->camera.Get();
    ASSERT_NE(camera, nullptr);
    struct Case {
        const char* enemy;
        float height;
    } cases[] = {{"S1", 3.5f}, {"Boss", 5.0f}};
    // The two stand 6 ahead and 3 to either side of the hero. The height decides the side: 5.0
    // puts the boss at +3, 3.5 puts S1 at -3.
    for (const auto& c : cases) Place(Enemy(c.enemy), NearHero(6, c.height > 4 ? 3.0f : -3.0f));
    // The bars take their place from the enemies' positions during a frame, so the teleports need
    // frames before the screen positions are compared.
    Frames(2);
    for (const auto& c : cases) {
        Vornel::EnemyComponent& e = Enemy(c.enemy);
        // The expected spot is the point above the enemy in world units, projected by the game's
        // own camera; the bar may differ from it by one pixel.
        const engine::Vector3 want =
            camera->WorldToScreenPoint(e.transform().position() + engine::Vector3(0, c.height, 0));
        const engine::Vector2 at = e.hpBar->rect->ScreenPosition();
        EXPECT_NEAR(at.x, want.x, 1.0f) << c.enemy;
        EXPECT_NEAR(at.y, want.y, 1.0f) << c.enemy;
    }
}

// A bar shows once its enemy fights; the model is culled with its bar out of sight, but a dying
// enemy is always posed (its fall is seen wherever it lies).
TEST_F(EnemiesSystemTest, BarsOutOfSightAreParkedAndComeBackOnlyWhileTheirEnemyLives) {
    Start();
    Vornel::EnemyComponent& e = Enemy("S1");
    // The same bar object serves through death and respawn, so one reference holds for all the
    // steps.
    Vornel::HPBar& bar = *e.hpBar;
    struct Step {
        const char* what;
        std::function<void()> act;
        bool shown;
        bool alive;
        bool culled;
    };
    // The steps build on each other and their order matters: anger set in the second step lasts
    // until the kill, and the respawn clears it, which is why the bar stays hidden until the enemy
    // is angered again. The frame before Kill lets the enemy be culled first, so the kill has to
    // undo the culling.
    const Step steps[] = {
        {"calm, in sight", [&] { Place(e, NearHero(6)); }, false, true, false},
        {"fighting, in sight", [&] { e.angry = true; }, true, true, false},
        {"far to the side", [&] { Place(e, NearHero(6, 400)); }, false, true, true},
        {"behind the camera", [&] { Place(e, NearHero(-60)); }, false, true, true},
        {"back in sight", [&] { Place(e, NearHero(6)); }, true, true, false},
        {"killed out of sight", [&] { Place(e, NearHero(6, 400)); Frames(1); e.Kill(); }, false, false, false},
        {"dead, in sight", [&] { Place(e, NearHero(6)); }, false, false, false},
        {"respawned out of sight", [&] { Place(e, NearHero(6, 400)); e.Respawn(); }, false, true, true},
        {"respawned calm, in sight", [&] { Place(e, NearHero(6)); }, false, true, false},
        {"fighting again", [&] { e.angry = true; }, true, true, false},
    };
    for (const Step& s : steps) {
        s.act();
        // Gives the systems time to see the new position or state before the bar and the animator
        // are checked.
        Frames(2);
        EXPECT_EQ(bar.gameObject().activeSelf(), s.shown) << s.what;
        EXPECT_EQ(bar.Alive(), s.alive) << s.what;
        ASSERT_TRUE(e.anim);
        EXPECT_EQ(e.anim->culled(), s.culled) << s.what;
    }
}
