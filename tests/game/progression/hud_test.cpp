// The HUD counters and the flying coins.
#include "game/combat/combat_world.h"

#include "engine/scene/asset_store.h"
#include "engine/scene/scene_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "progression/player_screen.h"

#include <nlohmann/json.hpp>

using namespace combat_test;

namespace {

class HudTest : public CombatWorld {
protected:
    void SetUp() override { Start(); }
    // The argument lets the search find the screen even while its object is inactive.
    Vornel::PlayerScreen& Screen() { return *engine->FindObjectOfType<Vornel::PlayerScreen>(true); }
};

}  // namespace

TEST_F(HudTest, TheExperienceCounterShowsCollectedOverNeeded) {
    struct Case {
        float exp, need;
        const char* text;
        // The text rounds the experience but the bar does not: 30.6 of 140 reads "31/140" while
        // the fill stays at 30.6 / 140, about 0.219.
        float fill;
    } cases[] = {{0, 100, "0/100", 0},
                 {35, 140, "35/140", 0.25f},
                 {30.6f, 140, "31/140", 30.6f / 140}};
    for (const auto& c : cases) {
        Player().exp = c.exp;
        Game().nextLevelExp = c.need;
        Frames();
        EXPECT_EQ(Screen().xpText->text, c.text);
        EXPECT_NEAR(Screen().xpBar->fillAmount, c.fill, 1e-5f) << c.text;
    }
}

TEST_F(HudTest, TheMoneyCounterRollsUpToTheWholeMoneyAndDropsAtOnce) {
    Player().money = 1.9f;
    Frames();
    EXPECT_EQ(Screen().moneyText->text, "1");  // a difference of 1 closes in one frame
    Player().money = 1001;
    Frames();
    EXPECT_EQ(Screen().moneyText->text, "31");  // 3 % of the gap
    Frames(300);
    EXPECT_EQ(Screen().moneyText->text, "1001");
    // Spent: a purse still counting down past a price it no longer covers would read as a fault.
    Player().money = 244.4f;
    Frames();
    EXPECT_EQ(Screen().moneyText->text, "244");
    Player().money = 300;  // mid-way up from a purchase, money comes in again
    Frames();
    EXPECT_EQ(Screen().moneyText->text, "246");
}

TEST_F(HudTest, FlyingCoinsLandAndVanish) {
    Vornel::PlayerScreen& s = Screen();
    // Counts are taken relative to this one, since the folder need not be empty at the start.
    // Coins and experience share it, hence 3 + 2 = 5 below.
    const size_t before = s.coinsFolder->childCount();
    s.SpawnCoins({540, 960, 0}, 3);
    s.SpawnExp({540, 960, 0}, 2);
    EXPECT_EQ(s.coinsFolder->childCount(), before + 5);
    RunFor(1.3);  // the longest flight is 1.2 s
    EXPECT_EQ(s.coinsFolder->childCount(), before);
}

// Coins made ahead and coins made on the spot (a few frames make fewer ready than fly) must be the
// same coin; and a big reward flies a handful of coins, not a swarm over the counters.
TEST_F(HudTest, ReadyCoinsAreFreshCopiesAndABigRewardFliesAHandful) {
    Vornel::PlayerScreen& s = Screen();
    Frames(3);
    const size_t before = s.coinsFolder->childCount();
    s.SpawnCoins({540, 960, 0}, 300);
    const size_t flying = static_cast<size_t>(s.maxFlying);
    ASSERT_GT(flying, 3u);
    ASSERT_EQ(s.coinsFolder->childCount(), before + flying);
    const engine::GameObject& first = s.coinsFolder->GetChild(before)->gameObject();
    const engine::Json shape = engine::SerializeTree(*engine, first);
    for (size_t i = before; i < before + flying; ++i) {
        const engine::GameObject& coin = s.coinsFolder->GetChild(i)->gameObject();
        EXPECT_EQ(coin.name, "Coin(Clone)");
        EXPECT_TRUE(coin.activeInHierarchy()) << i;
        EXPECT_EQ(engine::SerializeTree(*engine, coin), shape) << i;
    }
    RunFor(1.3);
    EXPECT_EQ(s.coinsFolder->childCount(), before);
}

TEST_F(HudTest, AKillFliesAsManyCoinsAsTheWholeMoneyOfTheEnemy) {
    struct Case {
        const char* enemy;
        // The fraction of the enemy's money buys no coin: 2.9 gives 2 and 0.5 gives none.
        size_t coins;
    } cases[] = {{"S1", 2}, {"Boss", 0}};  // money 2.9 and 0.5
    Vornel::PlayerScreen& s = Screen();
    for (const auto& c : cases) {
        Place(Enemy(c.enemy), NearHero(4));
        Frames(2);
        const size_t before = s.coinsFolder->childCount();
        const float money = Player().money;
        // No frame runs between the blow and the checks, so both the coins and the payment must
        // come from within the Damage call.
        Enemy(c.enemy).Damage(1000);
        EXPECT_EQ(s.coinsFolder->childCount(), before + c.coins) << c.enemy;
        EXPECT_GT(Player().money, money) << c.enemy;  // paid whatever the coins show
        // Lets the coins land, so that the next case does not count them or see them vanish
        // halfway.
        RunFor(1.3);
    }
}

// Runs without the combat scene: an engine of its own points at the shipped assets and loads the
// templates directly.
TEST(HudTemplates, FloatingWidgetsNeverTakeThePointerFromTheJoystick) {
    engine::EngineSettings s = testing_support::FixtureSettings();
    s.assetsRoot = SOULGATE_ASSETS;
    engine::Engine e(s);
    for (const char* path :
         {"templates/ui/hp_bar", "templates/ui/floating_text", "templates/ui/coin", "templates/ui/exp"}) {
        std::string error;
        engine::GameObject* root = e.assets().LoadTemplate(path, error);
        ASSERT_NE(root, nullptr) << error;
        // Inactive graphics are checked as well, because a part that is switched on later could
        // catch a press just the same.
        for (const engine::ui::Graphic* g : root->GetComponentsInChildren<engine::ui::Graphic>(true))
            EXPECT_FALSE(g->raycastTarget) << path << ": " << g->gameObject().name;
    }
}
