// The hidden cheat panel: the 8 s hold, the access code on the number pad, and the panel's actions.
#include "engine/storage/preferences.h"
#include "engine/ui/number_pad.h"
#include "game/game_test_support.h"
#include "testers/cheats.h"
#include "testers/debug_console_opener.h"

namespace {

using namespace game_testing;

// Drives the cheat panel in a small loaded scene through simulated pointer input and pad digits,
// then reads the outcome from the player record, the engine and the UI objects. SetUp loads the
// scene and keeps raw pointers to the opener, the cheats and the pad, which the tests share. Hold
// leaves the pointer down, so a Release has to come before the next press can count as a new one.
// Unlock chains the hold, the release and the right code for a test that starts from an open
// panel.
class CheatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.Load("scenes/cheats.scene.json"));
        world.Frames(2);
        ASSERT_TRUE(world.bootstrap().startupError().empty()) << world.bootstrap().startupError();
        opener = world.engine.FindObjectOfType<Vornel::DebugConsoleOpener>();
        cheats = world.engine.FindObjectOfType<Vornel::Cheats>();
        // The pad starts inactive, so the search has to include inactive objects.
        pad = world.engine.FindObjectOfType<engine::ui::NumberPad>(true);
        // A fatal failure in SetUp skips the test body, so the tests use these pointers without
        // checking them again.
        ASSERT_TRUE(opener && cheats && pad && cheats->CheatsPanel);
    }
    void Hold(double seconds) {
        world.input->PressPointer({100, 100});
        world.Seconds(seconds);
    }
    void Release() {
        world.input->ReleasePointer({100, 100});
        world.Frames(1);
    }
    void Type(const std::string& digits) {
        for (char d : digits) pad->Type(d);
        world.Frames(1);
    }
    bool PanelShown() const { return cheats->CheatsPanel->gameObject().activeSelf(); }
    bool Unlock() {
        Hold(8.1);
        Release();
        Type("1234");
        // Failure is only returned, not asserted, so the caller has to wrap the call in an ASSERT.
        return opener->cheatsUnlocked;
    }

    TempDir dir;
    // Members are built in order and destroyed in reverse: `dir` has to stay above `world`, so
    // that the directory exists before the world and outlives it.
    World world{dir.path()};
    Vornel::DebugConsoleOpener* opener = nullptr;
    Vornel::Cheats* cheats = nullptr;
    engine::ui::NumberPad* pad = nullptr;
};

TEST_F(CheatsTest, OnlyAnUnbrokenEightSecondHoldOpensThePad) {
    EXPECT_FALSE(PanelShown());
    Hold(5);
    Release();
    Hold(5);
    EXPECT_FALSE(pad->gameObject().activeSelf()) << "the first hold was let go: the time starts again";
    // The pointer is still down from the second hold, which now reaches 5 + 3.1 = 8.1 s.
    world.Seconds(3.1);
    EXPECT_TRUE(pad->gameObject().activeSelf());
    EXPECT_EQ(pad->text, "");
    EXPECT_FALSE(PanelShown());
}

TEST_F(CheatsTest, AWrongCodeLeavesThePanelLockedAndTheRightOneOpensItAtOnce) {
    Hold(8.1);
    Release();
    Type("4321");
    EXPECT_FALSE(opener->cheatsUnlocked);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(pad->gameObject().activeSelf()) << "the pad stays for another try";
    // Emptied by hand so that the second try does not start behind the digits 4321.
    pad->text.clear();
    Type("1234");
    EXPECT_TRUE(opener->cheatsUnlocked);
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(pad->gameObject().activeSelf());
    // The pad is only deactivated, not destroyed: a search that includes inactive objects still
    // finds the same one.
    EXPECT_TRUE(world.engine.FindObjectOfType<engine::ui::NumberPad>(true) == pad);

    // Unlocked, each press on the element toggles the panel and what is shown with it.
    world.input->PressPointer({100, 100});
    world.Frames(1);
    Release();
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(opener->CheatsObjects[0]->activeSelf());
}

TEST_F(CheatsTest, ThePanelsActionsChangeMoneyExperienceAndGameSpeed) {
    ASSERT_TRUE(Unlock());
    Vornel::PlayerData& p = world.player();
    const float money = p.money, total = p.moneyTotal, exp = p.exp;
    cheats->Money();
    cheats->Exp();
    EXPECT_FLOAT_EQ(p.money, money + 10000);
    EXPECT_FLOAT_EQ(p.moneyTotal, total) << "a gift is not earned";
    EXPECT_FLOAT_EQ(p.exp, exp + 10000);

    const struct {
        float scale;
        const char* text;
    } cycle[] = {{2, "2x"}, {0.3f, "0.3x"}, {1, "1x"}, {2, "2x"}};
    // Starting from speed 1, the fourth press gives 2x again, which proves that the cycle wraps.
    for (const auto& c : cycle) {
        cheats->GameSpeed();
        EXPECT_FLOAT_EQ(world.engine.time().timeScale, c.scale);
        EXPECT_EQ(cheats->CheatsPanel->GameFastSpeedText->text, c.text);
    }
    // The loop ends at double speed; the rest of the test runs at normal speed again.
    world.engine.time().timeScale = 1;

    EXPECT_EQ(cheats->CheatsPanel->NoAdsButtonText->text, "ADS ON") << "the first launch switched it on";
    cheats->NoAds();
    EXPECT_FALSE(p.Ads);
    EXPECT_EQ(cheats->CheatsPanel->NoAdsButtonText->text, "ADS OFF");

    cheats->CheatsSwitcher();
    EXPECT_EQ(cheats->CheatsPanel->transform().GetChild(0)->localScale().x, 1) << "the switcher stays";
    EXPECT_EQ(cheats->CheatsPanel->transform().GetChild(1)->localScale().x, 0);
}

TEST_F(CheatsTest, ResettingTheGameLeavesNoStoredPreferenceAndQuits) {
    world.Seconds(1.1);
    world.bootstrap().SaveGame();
    ASSERT_TRUE(world.engine.preferences().HasKey("saveKey"));
    // A key that has nothing to do with the save shows that the reset wipes the whole store.
    world.engine.preferences().SetInt("other", 1);
    cheats->ResetGame();
    EXPECT_FALSE(world.engine.preferences().HasKey("saveKey"));
    EXPECT_FALSE(world.engine.preferences().HasKey("other"));
    EXPECT_TRUE(world.engine.quitRequested());
}

TEST_F(CheatsTest, ABuildWithoutTheTestersToolsTakesThemOutOfTheScene) {
    cheats->RemoveTestersTools();
    world.Frames(1);
    // Inactive objects are searched too, so a null result means removed and not merely hidden.
    EXPECT_EQ(world.engine.FindObjectOfType<Vornel::DebugConsoleOpener>(true), nullptr);
    EXPECT_EQ(world.engine.FindObjectOfType<Vornel::CheatsPanelComponent>(true), nullptr);
    EXPECT_EQ(world.engine.FindObjectOfType<engine::ui::NumberPad>(true), nullptr);
    EXPECT_EQ(world.engine.Find("Shown"), nullptr) << "what the opener shows goes with it";
    EXPECT_FALSE(cheats->CheatsPanel) << "the panel's handle reads as gone";
}

}  // namespace
