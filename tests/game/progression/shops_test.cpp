// The parameter shop and the weapon shop on the shipped scene: who opens them, what a purchase
// changes (and what a refused one leaves alone), what the rows and cards show.
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/configs.h"
#include "framework/signals.h"
#include "game/world/rescue_world.h"
#include "player/abilities_component.h"
#include "progression/params_upgrade_screen.h"
#include "progression/params_upgrade_system.h"
#include "progression/weapon_button.h"
#include "progression/weapon_shop_screen.h"
#include "progression/weapon_system.h"

namespace rescue_test {
namespace {

// A button without an image counts as not greyed. The effect amount must be exactly 1, so a partly
// grey button does not count either.
bool Greyed(const engine::ui::Button& b) {
    const auto* image = b.GetComponent<engine::ui::Image>();
    return image && image->GetMaterialValue(engine::ui::kEffectAmount) == 1;
}

// A shop opens when its keeper is free and the hero stands in front of them. StartFreed provides
// the first condition, OpenParams and OpenShop the second.
class Shops : public RescueWorld {
protected:
    // more runs last, so a test can override anything set here, the money included.
    void StartFreed(float money, const std::function<void(Vornel::PlayerData&)>& more = nullptr) {
        Start([&](Vornel::PlayerData& p) {
            p.masterRescued = p.girlRescued = true;
            p.money = money;
            if (more) more(p);
        });
    }
    Vornel::ParamsUpgradeSystem& Params() { return *engine->FindObjectOfType<Vornel::ParamsUpgradeSystem>(); }
    // Taken from the system's own reference, so the screen can be reached while it is hidden.
    Vornel::ParamsUpgradeScreen& ParamsScreen() { return *Params().screen; }
    Vornel::WeaponSystem& Weapons() { return *engine->FindObjectOfType<Vornel::WeaponSystem>(); }
    Vornel::WeaponShopScreen& Shop() { return *Weapons().screen; }
    // The point is given in the keeper's own space, so it lies in front of them whichever way they
    // face.
    engine::Vector3 InFrontOf(const engine::Ref<engine::Transform>& npc) { return npc->TransformPoint({0, 0, 1.9f}); }
    void OpenParams() {
        PutHero(InFrontOf(Npcs().master));
        // A failed assertion leaves only this helper. The test carries on, already marked as
        // failed.
        ASSERT_TRUE(Game().parametersOpened());
    }
    void OpenShop() {
        PutHero(InFrontOf(Npcs().girl));
        ASSERT_TRUE(Game().shopOpened());
    }
    // Looks only at active children, so models that are switched off under the hand do not count.
    // "Iron Sword(Clone)" comes back as "Iron Sword", which can be compared with the stored weapon
    // name.
    std::string HandModel() {
        engine::Transform* point = Hero().weaponPoint.Get();
        std::string name;
        for (engine::Transform* c : point->children())
            if (c->gameObject().activeSelf()) name += (name.empty() ? "" : "+") + c->gameObject().name;
        // A copy is named after its template with a mark of its own.
        const size_t mark = name.find("(Clone)");
        return mark == std::string::npos ? name : name.substr(0, mark);
    }
};

TEST_F(Shops, NeitherShopOpensBeforeItsKeeperIsFree) {
    // Plenty of money, so the captive keeper is the only reason for the shops to stay shut.
    Start([](Vornel::PlayerData& p) { p.money = 500; });
    PutHero(InFrontOf(Npcs().master));
    EXPECT_FALSE(Game().parametersOpened());
    EXPECT_FALSE(Params().screen->gameObject().activeSelf());
    PutHero(InFrontOf(Npcs().girl));
    EXPECT_FALSE(Game().shopOpened());
    EXPECT_FALSE(Weapons().screen->gameObject().activeSelf());
}

TEST_F(Shops, TheMasterOpensTheParameterScreenAndItsButtonClosesIt) {
    StartFreed(0);
    EXPECT_FALSE(ParamsScreen().gameObject().activeSelf());
    OpenParams();
    EXPECT_TRUE(ParamsScreen().gameObject().activeSelf());
    PutHeroAway();
    EXPECT_TRUE(Game().parametersOpened()) << "walking away leaves it open";
    ParamsScreen().exit->Click();
    EXPECT_FALSE(Game().parametersOpened());
    EXPECT_FALSE(ParamsScreen().gameObject().activeSelf());
}

TEST_F(Shops, AParameterPriceGrowsWithItsLevelAndIsPaidExactly) {
    // The endurance price of the class defaults: 10, 22, 36.3 ...
    StartFreed(0);
    // The prices are set on the running game's configuration, so the expected numbers do not
    // depend on the shipped values. A price is (start + level x add) x multy to the power of
    // level: level 2 gives (10 + 20) x 1.21 = 36.3.
    Vornel::ParamsConfig& p = *Boot().parameters;
    p.enduranceCostStart = 10, p.enduranceCostAdd = 10, p.enduranceCostMulty = 1.1f;
    struct Case {
        const char* name;
        int level;
        float money;
        bool bought;
        const char* shown;
    };
    // The middle case has 36.0 against a price of 36.3. The label rounds to 36, yet the purchase
    // must be refused, because the exact price decides and not the text.
    const Case cases[] = {
        {"money equal to the price", 0, 10, true, "10"},
        {"a fraction short", 2, 36.0f, false, "36"},
        {"enough with change", 1, 25.5f, true, "22"},
    };
    OpenParams();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player().enduranceLevel = c.level;
        Player().money = c.money;
        // Level and money were written straight into the player data, so the prices and the grey
        // state have to be worked out again before they are read.
        Params().Costs();
        EXPECT_EQ(ParamsScreen().enduranceCost->text, c.shown);
        EXPECT_EQ(Greyed(*ParamsScreen().endurance), !c.bought);
        // Read before the click, since a purchase moves the price on to the next level.
        const float price = Params().enduranceCost;
        ParamsScreen().endurance->Click();
        EXPECT_EQ(Player().enduranceLevel, c.level + (c.bought ? 1 : 0));
        EXPECT_FLOAT_EQ(Player().money, c.bought ? c.money - price : c.money);
    }
    // Two of the three cases buy, and the refused one must not be reported.
    EXPECT_EQ(analytics->Named("upgrade_stamina").size(), 2u);
}

TEST_F(Shops, BuyingStrengthRaisesTheDamageRefillsHealthAndIsSaved) {
    StartFreed(100);
    OpenParams();
    // Low health makes the refill after the purchase visible.
    Game().vitals.Restore(3);
    const float damage = Game().playerDamage;
    // The screen counts from 1 while the stored level counts from 0, so a stored level of 1 reads
    // LEVEL 2 and is reported as 2.
    EXPECT_EQ(ParamsScreen().strengthLevel->text, "LEVEL 1");
    ParamsScreen().strength->Click();
    EXPECT_EQ(Player().strengthLevel, 1);
    EXPECT_EQ(ParamsScreen().strengthLevel->text, "LEVEL 2");
    EXPECT_FLOAT_EQ(Player().money, 100 - 12);
    EXPECT_EQ(ParamsScreen().strengthCost->text, "28") << "(12 + 12) x 1.16";
    EXPECT_FLOAT_EQ(Game().playerDamage, damage + Boot().parameters->strengthAdditionalDamage);
    EXPECT_FLOAT_EQ(Game().playerHealth(), Player().maxHealth);
    EXPECT_EQ(Stored()->strengthLevel, 1);
    ASSERT_EQ(analytics->Named("upgrade_power").size(), 1u);
    EXPECT_EQ(analytics->Named("upgrade_power")[0].data, (engine::AnalyticsData{{"value", "2"}}));
}

// The name becomes part of the test's own name, so it must be unique and made of plain letters or
// digits.
struct KeyCase {
    const char* name;
    bool master, girl;
};

class ShopKeys : public Shops, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ShopKeys, TheKeysIAndUOpenAShopOnlyOnceItsKeeperIsFree) {
    const KeyCase& c = GetParam();
    Start([&](Vornel::PlayerData& p) {
        p.masterRescued = c.master;
        p.girlRescued = c.girl;
    });
    engine::Input& input = *engine->GetModule<engine::Input>();
    // The frame after the release lets the input see the key as up, so the next tap of the same
    // key counts as a new press.
    auto tap = [&](engine::KeyCode key) {
        input.PressKey(key);
        Frames(1);
        input.ReleaseKey(key);
        Frames(1);
    };
    tap(engine::KeyCode::I);
    EXPECT_EQ(Game().parametersOpened(), c.master);
    EXPECT_EQ(ParamsScreen().gameObject().activeSelf(), c.master);
    tap(engine::KeyCode::U);
    EXPECT_EQ(Game().shopOpened(), c.girl);
    EXPECT_EQ(Shop().gameObject().activeSelf(), c.girl);
    // The keys close what they opened.
    tap(engine::KeyCode::I);
    // For a keeper who is still captive this second tap must open nothing either, so both shops
    // end closed in all three cases.
    tap(engine::KeyCode::U);
    EXPECT_FALSE(Game().parametersOpened());
    EXPECT_FALSE(Game().shopOpened());
}

INSTANTIATE_TEST_SUITE_P(Rescues, ShopKeys,
                         ::testing::Values(KeyCase{"fresh", false, false}, KeyCase{"master", true, false},
                                           KeyCase{"both", true, true}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Shops, EachParameterPurchasePlaysItsOwnEffectOnTheHero) {
    using Effect = engine::Ref<engine::ParticleSystem> Vornel::AbilitiesComponent::*;
    // The order matters: the effect number in each case below is an index into this array.
    const Effect effects[] = {&Vornel::AbilitiesComponent::strengthUp, &Vornel::AbilitiesComponent::agilityUp,
                              &Vornel::AbilitiesComponent::staminaUp};
    const struct {
        const char* name;
        engine::Ref<engine::ui::Button> Vornel::ParamsUpgradeScreen::*button;
        size_t effect;
    } cases[] = {{"strength", &Vornel::ParamsUpgradeScreen::strength, 0},
                 {"agility", &Vornel::ParamsUpgradeScreen::agility, 1},
                 {"endurance", &Vornel::ParamsUpgradeScreen::endurance, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each purchase, so no effect from the previous one can still be playing.
        // The hero is looked up again for the same reason.
        StartFreed(100);
        OpenParams();
        const Vornel::AbilitiesComponent& abilities = *Hero().abilities;
        for (Effect e : effects) ASSERT_TRUE((abilities.*e).Get()) << "authored on the hero";
        for (Effect e : effects) EXPECT_FALSE((abilities.*e)->isPlaying());
        (ParamsScreen().*c.button)->Click();
        // Checks all three effects, so an effect that plays along with the right one fails as
        // well.
        for (size_t i = 0; i < std::size(effects); ++i)
            EXPECT_EQ((abilities.*effects[i])->isPlaying(), i == c.effect) << "effect " << i;
    }
    StartFreed(0);
    OpenParams();
    ParamsScreen().strength->Click();
    EXPECT_FALSE(Hero().abilities->strengthUp->isPlaying()) << "a refused purchase plays nothing";
}


// The hero already holds the Rusty Sword, but it does not count towards the sword family: at level
// 0 the card sells swords[0] and has no owned weapon to offer.
TEST_F(Shops, ANewFamilyCardSellsItsFirstWeaponAndHasNothingToTakeUp) {
    StartFreed(10);
    OpenShop();
    const Vornel::WeaponButton& card = *Shop().swordButton;
    EXPECT_EQ(card.level->text, "");
    EXPECT_TRUE(Greyed(*card.chooseButton));
    EXPECT_EQ(card.weapon.Get(), Weapons().swords[0].Get());
    EXPECT_EQ(card.upgradeText->text, "60");
    EXPECT_TRUE(card.locked);
    EXPECT_TRUE(Greyed(*card.upgradeButton));
    EXPECT_TRUE(card.upgradeButton->gameObject().activeSelf());
    EXPECT_FALSE(card.chosen->activeSelf());
}

TEST_F(Shops, APurchaseWithTooLittleMoneyChangesNothing) {
    // Half a coin short of the first sword's 60.
    StartFreed(59.5f);
    OpenShop();
    Shop().swordButton->upgradeButton->Click();
    Shop().axeButton->upgradeButton->Click();
    EXPECT_FLOAT_EQ(Player().money, 59.5f);
    EXPECT_EQ(Player().swordsLevel, 0);
    EXPECT_EQ(Player().weapon, "Rusty Sword");
    EXPECT_EQ(HandModel(), "Rusty Sword");
    EXPECT_TRUE(analytics->Named("buy_weapon").empty());
}

TEST_F(Shops, BuyingSwitchesTheHandAndTakingUpGoesBackToTheBestOwnedFreeOfCharge) {
    StartFreed(1000);
    OpenShop();
    const float damage = Game().playerDamage;
    Shop().swordButton->upgradeButton->Click();
    // The model in the hand is checked a frame after the click, once the world has had time to
    // swap it.
    Frames(1);
    const Vornel::WeaponButton& swords = *Shop().swordButton;
    EXPECT_EQ(Player().swordsLevel, 1);
    EXPECT_EQ(Player().weapon, "Iron Sword");
    EXPECT_EQ(HandModel(), "Iron Sword");
    EXPECT_FLOAT_EQ(Player().money, 1000 - 60);
    EXPECT_EQ(swords.level->text, "LEVEL 1");
    // The family level is also the index of the next weapon on sale, so at level 1 the card moves
    // on to swords[1].
    EXPECT_EQ(swords.weapon.Get(), Weapons().swords[1].Get());
    EXPECT_TRUE(swords.chosen->activeSelf());
    EXPECT_GT(Game().playerDamage, damage);
    ASSERT_EQ(analytics->Named("buy_weapon").size(), 1u);
    EXPECT_EQ(analytics->Named("buy_weapon")[0].data,
              (engine::AnalyticsData{{"weapon_type", "sword"}, {"weapon_level", "1"}, {"stage", "1"}}));

    Shop().axeButton->upgradeButton->Click();
    Frames(1);
    EXPECT_EQ(Player().weapon, "Hatchet");
    EXPECT_EQ(HandModel(), "Hatchet");
    EXPECT_FALSE(swords.chosen->activeSelf());
    const float money = Player().money;
    // Takes up swords[0], the best sword owned, and not swords[1], which the card is showing for
    // sale.
    Shop().swordButton->chooseButton->Click();
    Frames(1);
    EXPECT_EQ(Player().weapon, "Iron Sword");
    EXPECT_EQ(HandModel(), "Iron Sword");
    EXPECT_FLOAT_EQ(Player().money, money);
    EXPECT_EQ(Stored()->weapon, "Iron Sword");
}

TEST_F(Shops, ACompleteFamilyHidesItsBuyButtonAndShowsTheFifthWeapon) {
    StartFreed(0, [](Vornel::PlayerData& p) { p.hammersLevel = 5, p.weapon = "Skullcrusher"; });
    OpenShop();
    const Vornel::WeaponButton& card = *Shop().hummerButton;
    EXPECT_FALSE(card.upgradeButton->gameObject().activeSelf());
    EXPECT_TRUE(card.maxLevel->activeSelf());
    // Level 5 is one past the last index, so a complete family stays on index 4.
    EXPECT_EQ(card.weapon.Get(), Weapons().hummers[4].Get());
    EXPECT_TRUE(card.chosen->activeSelf());
    EXPECT_EQ(HandModel(), "Skullcrusher");
}

TEST_F(Shops, AStoredFamilyLevelPastTheListReadsAsCompleteAndBuysNothing) {
    StartFreed(1e6f, [](Vornel::PlayerData& p) { p.swordsLevel = 9; });
    OpenShop();
    // Called directly, because a complete family hides the button that would normally lead here.
    // The stored 9 is left as it is and not cut down to 5.
    Weapons().UpgradeSwords();
    EXPECT_EQ(Player().swordsLevel, 9);
    EXPECT_FLOAT_EQ(Player().money, 1e6f);
    EXPECT_EQ(Shop().swordButton->weapon.Get(), Weapons().swords[4].Get());
}

// The description is built from the weapon's configuration alone, so no world is started.
TEST(WeaponCard, DescribesDamageImpactAndSpeedOfTheWeaponOnSale) {
    struct Case {
        float add, multy, rate, ability;
        const char* text;
    };
    // Speed is the inverse of the attack rate factor: 1 / 0.8 reads 125% and 1 / 1.1 = 0.909 reads
    // 91%. Damage includes the ability factor and is rounded: 3 x 1.5 = 4.5 reads +5.
    const Case cases[] = {
        {2, 1.5f, 0.8f, 1, "DAMAGE <color=#55ffffff>+2</color>\nIMPACT <color=#55ffffff>1.5x</color>\nSPEED <color=#55ffffff>125%</color>"},
        {3, 2, 1, 1.5f, "DAMAGE <color=#55ffffff>+5</color>\nIMPACT <color=#55ffffff>2x</color>\nSPEED <color=#55ffffff>100%</color>"},
        {1, 1.2f, 1.1f, 1, "DAMAGE <color=#55ffffff>+1</color>\nIMPACT <color=#55ffffff>1.2x</color>\nSPEED <color=#55ffffff>91%</color>"},
    };
    for (const Case& c : cases) {
        Vornel::WeaponConfig w;
        w.DamageAdd = c.add, w.DamageMulty = c.multy, w.AttackRateMulty = c.rate, w.abilityDamageMulty = c.ability;
        EXPECT_EQ(Vornel::WeaponButton::Description(w), c.text);
    }
}

}  // namespace
}  // namespace rescue_test
