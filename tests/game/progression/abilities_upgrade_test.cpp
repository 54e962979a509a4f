// Level-ups as a choice of two abilities: when the offer opens, how the world stops around it, what
// the reels draw and what a tap on a card completes.
#include "game/combat/combat_world.h"

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "progression/abilities_upgrade_screen.h"
#include "progression/abilities_upgrade_system.h"
#include "progression/player_screen.h"
#include "progression/upgrade_button.h"

#include <map>
#include <set>

using namespace combat_test;

namespace {

// The flag is set in the constructor so that it is already in place when a test calls Start. The
// waiting helpers count frames instead of seconds, because an open offer slows game time and then
// stops it.
class AbilitiesUpgradeTest : public CombatWorld {
protected:
    AbilitiesUpgradeTest() { levelUps = true; }
    Vornel::AbilitiesUpgradeScreen& Screen() {
        return *engine->FindObjectOfType<Vornel::AbilitiesUpgradeScreen>(true);
    }
    Vornel::AbilitiesUpgradeSystem& System() { return *engine->FindObjectOfType<Vornel::AbilitiesUpgradeSystem>(); }
    float TimeScale() const { return engine->time().timeScale; }

    // Frames (game time may stop) until the offer is open, at most `frames`.
    bool UntilOffer(int frames = 400) {
        // An offer that is already open costs no frame. Running out of frames gives false, so
        // callers assert the result.
        for (int i = 0; i < frames && !Game().abilitiesOpened(); ++i) Frames();
        return Game().abilitiesOpened();
    }
    // Returns true at once when no reels are rolling, so it means something only after UntilOffer
    // has succeeded. The limit of 300 frames turns reels that never stop into a failed assertion
    // instead of an endless loop.
    bool UntilReelsStop() {
        for (int i = 0; i < 300 && Screen().work; ++i) Frames();
        return !Screen().work;
    }
    // A set drops duplicates, so a size of 2 also proves that the two cards differ.
    std::set<std::string> OfferedNames() {
        std::set<std::string> names;
        for (const auto& card : Screen().Offered()) names.insert(card->gameObject().name);
        return names;
    }
    // Every card shown on screen.
    std::set<std::string> ShownNames() {
        std::set<std::string> names;
        // Searches without the true that Screen() passes, so cards that are switched off are left
        // out and the result can be compared with OfferedNames.
        for (auto* card : engine->FindObjectsOfType<Vornel::UpgradeButton>()) names.insert(card->gameObject().name);
        return names;
    }
    // Works only once the reels have stopped, since an earlier tap is ignored. The frame after the
    // click lets the world act on the choice before the test looks at it.
    void Pick(const engine::Ref<Vornel::UpgradeButton>& card) {
        card->button->Click();
        Frames();
    }
};

}  // namespace

TEST_F(AbilitiesUpgradeTest, TheRequirementIsShownFromTheFirstCheck) {
    Start();
    RunFor(0.6);
    auto* hud = engine->FindObjectOfType<Vornel::PlayerScreen>(true);
    EXPECT_EQ(hud->xpText->text, "0/100");
    EXPECT_FALSE(Game().abilitiesOpened());  // nothing due
}

TEST_F(AbilitiesUpgradeTest, NoOfferWhileAnEnemyIsInReachAndOneSoonAfterItIsGone) {
    // 100 is exactly the first requirement, so a level is due from the start and only the enemy in
    // reach holds the offer back.
    Start([](Vornel::PlayerData& p) { p.exp = 100; });
    Boot().abilities->attackMoveDistance = 0;  // the hero's hits would push it out of reach
    Vornel::EnemyComponent& s1 = Enemy("S1");
    Place(s1, NearHero(1.5f));
    RunFor(3.5);  // past the quiet start, with S1 in reach all along
    ASSERT_FALSE(Game().enemiesTouched.empty());
    EXPECT_FALSE(Game().abilitiesOpened());
    Place(s1, {30, 0, 30});
    const double gone = Now();
    ASSERT_TRUE(UntilOffer(60));
    // Up to half a second may pass before the next check notices that the enemy has gone, and two
    // frames allow for rounding to whole frames.
    EXPECT_LE(Now() - gone, 0.5 + 2 * kFrame);
}

TEST_F(AbilitiesUpgradeTest, GameTimeStopsWhileTheChoiceIsOpenAndATapResumesIt) {
    Start([](Vornel::PlayerData& p) { p.exp = 130; });
    Vornel::EnemyComponent& runner = Enemy("Runner");
    runner.angry = true;  // chases the hero from far away
    ASSERT_TRUE(UntilOffer());
    EXPECT_FLOAT_EQ(TimeScale(), Vornel::AbilitiesUpgradeScreen::kSlowScale);
    EXPECT_TRUE(Screen().work);

    // A tap while the reels roll is ignored.
    const auto first = Screen().Offered().front();
    first->button->Click();
    EXPECT_EQ(Player().playerLevel, 0);

    ASSERT_TRUE(UntilReelsStop());
    // Two stages of stopping: kSlowScale while the reels roll, then zero once the player can
    // choose.
    EXPECT_FLOAT_EQ(TimeScale(), 0);
    const double time = Now();
    const engine::Vector3 at = runner.transform().position();
    // Frames go on while game time stands still, so time and position must match exactly, without
    // a tolerance.
    Frames(30);
    EXPECT_EQ(Now(), time);
    EXPECT_EQ(runner.transform().position(), at);
    // Health is lowered to 1 so that the full health checked after the pick can only come from the
    // level-up.
    Game().vitals.Restore(1);

    Pick(first);
    EXPECT_FLOAT_EQ(TimeScale(), 1);
    EXPECT_FALSE(Game().abilitiesOpened());
    EXPECT_FALSE(Screen().Shown());
    EXPECT_EQ(Player().playerLevel, 1);
    EXPECT_NEAR(Player().exp, 30, 1e-4f);  // the surplus carries over
    EXPECT_FLOAT_EQ(Game().playerHealth(), Player().maxHealth);
    EXPECT_EQ(Stored()->playerLevel, 1);
    Frames(10);
    EXPECT_NE(runner.transform().position(), at);  // the world runs again
    // Leaves time for the counter to be refreshed: 130 - 100 = 30 left, against the next
    // requirement of 140.
    RunFor(0.6);
    EXPECT_EQ(engine->FindObjectOfType<Vornel::PlayerScreen>(true)->xpText->text, "30/140");
}

TEST_F(AbilitiesUpgradeTest, TwoDifferentAbilitiesThenTwoOfTheOtherThreeAndNeverVampirism) {
    // Enough experience for a new offer to fall due after each of the six picks.
    Start([](Vornel::PlayerData& p) { p.exp = 100000; });
    std::set<std::string> previous;
    for (int offer = 0; offer < 6; ++offer) {
        ASSERT_TRUE(UntilOffer()) << offer;
        ASSERT_TRUE(UntilReelsStop());
        const std::set<std::string> offered = OfferedNames();
        ASSERT_EQ(offered.size(), 2u);
        EXPECT_EQ(ShownNames(), offered);  // the other cards are hidden
        EXPECT_FALSE(offered.count("Vamp"));
        // Five abilities can be offered. With the two of the previous offer barred, three remain
        // to draw from.
        for (const auto& name : offered) EXPECT_FALSE(previous.count(name)) << offer << ": " << name;
        previous = offered;
        Pick(Screen().Offered().back());
    }
    const Vornel::PlayerData& after = Player();
    EXPECT_EQ(after.playerLevel, 6);
    // Six picks must add up to six ability levels, so each one raised a single ability by one,
    // whichever cards were drawn.
    EXPECT_EQ(after.stampLevel + after.vortexLevel + after.slowAuraLevel + after.dodgeLevel + after.critLevel, 6);
    EXPECT_EQ(after.vampLevel, 0);
}

TEST_F(AbilitiesUpgradeTest, EachChoiceIsReportedWithItsSkillName) {
    Start([](Vornel::PlayerData& p) {
        p.exp = 100;
        p.difficulty = 1;
    });
    ASSERT_TRUE(UntilOffer());
    ASSERT_TRUE(UntilReelsStop());
    // Read before the pick, while the offer still stands.
    const std::string card = Screen().Offered().front()->gameObject().name;
    Pick(Screen().Offered().front());
    // Vampirism has no entry, so if its card were ever offered, at() would throw and fail the
    // test.
    const std::map<std::string, std::string> names = {
        {"Stamp", "kick"}, {"Vortex", "vortex"}, {"Aura", "slow"}, {"Dodge", "dodge"}, {"Crit", "crit"}};
    const auto events = analytics->Named("get_skill");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].data,
              (engine::AnalyticsData{{"skill_name", names.at(card)}, {"skill_lvl", "1"}, {"stage", "2"}}));
}

TEST_F(AbilitiesUpgradeTest, ACardReadsGetOrUpgradeWithItsLevelAndCostsNothing) {
    Start();
    Vornel::UpgradeButton& card = *Screen().stamp;
    Screen().Show(true);
    card.gameObject().SetActive(true);
    // Level 0 reads GET with no level line. A cost of 4.2 is shown rounded up as 5, and with only
    // 3 in hand the card turns grey.
    struct Case {
        int level;
        float cost, money;
        const char *button, *levelText, *cost_;
        float grey;
    } cases[] = {{0, 0, 0, "GET", "", "0", 0},
                 {2, 0, 0, "UPGRADE", "LEVEL 2", "0", 0},
                 {1, 4.2f, 3, "UPGRADE", "LEVEL 1", "5", 1}};
    for (const auto& c : cases) {
        card.Set(c.level, c.cost, c.money);
        EXPECT_EQ(card.buttonText->text, c.button) << c.level;
        EXPECT_EQ(card.levelText->text, c.levelText) << c.level;
        EXPECT_EQ(card.costText->text, c.cost_) << c.level;
        EXPECT_EQ(card.GetComponent<engine::ui::Image>()->GetMaterialValue(engine::ui::kEffectAmount, 0), c.grey);
    }
}

TEST_F(AbilitiesUpgradeTest, TheKeyOShowsTheScreenWithoutTheRevealOrThePause) {
    Start();
    engine::Input* input = engine->GetModule<engine::Input>();
    ASSERT_NE(input, nullptr);
    // The key is held for one frame and released for one, so the press is seen once.
    input->PressKey(engine::KeyCode::O);
    Frames();
    input->ReleaseKey(engine::KeyCode::O);
    Frames();
    EXPECT_TRUE(Screen().Shown());
    EXPECT_FALSE(Screen().work);
    EXPECT_FLOAT_EQ(TimeScale(), 1);
    EXPECT_TRUE(Game().abilitiesOpened()) << "a shown screen is an open one, however it was shown";
}

