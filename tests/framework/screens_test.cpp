// Screens opening with their states, over tests/fixtures/framework/scenes/screens.scene.json.
#include "framework/ui_manager.h"
#include "framework_fixture.h"

#include <gmock/gmock.h>

using namespace fw_test;
using ::testing::ElementsAre;
using Vornel::GameStateID;

namespace {

class ScreensTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        Load("screens");
        Frames(1);
        ASSERT_TRUE(Boot().startupError().empty()) << Boot().startupError();
    }
    bool Active(const char* name) {
        bool active = false;
        engine->ForEachObject(true, [&](engine::GameObject* g) {
            if (g->name == name) active = g->activeSelf();
        });
        return active;
    }
};

}  // namespace

TEST_F(ScreensTest, TheLaunchStatesLeaveOnlyTheLastStatesScreenOpen) {
    // Menu was entered (its screen opened) and left (every screen closed); then Game opened its own.
    EXPECT_FALSE(Active("MenuPanel"));
    EXPECT_TRUE(Active("GamePanel"));
    EXPECT_FALSE(Active("QuietPanel"));  // lists Game, but does not open with states
    EXPECT_EQ(Vornel::UIManager::uiScreens.size(), 3u);
    EXPECT_TRUE(Vornel::UIManager::uiScreensByType.empty());  // plain UIScreens are not registered by class
}

TEST_F(ScreensTest, ScreensCloseBeforeTheStateIsLeftAndOpenAfterTheNewOneIsEntered) {
    Calls().Clear();
    Boot().ChangeGameState(GameStateID::Game);  // re-entering the current state
    EXPECT_THAT(Calls().lines, ElementsAre("probe.exit: panel closed", "probe.enter: panel closed"));
    EXPECT_TRUE(Active("GamePanel"));
    Boot().ChangeGameState(GameStateID::Menu);
    EXPECT_FALSE(Active("GamePanel"));
    EXPECT_TRUE(Active("MenuPanel"));
}

TEST_F(ScreensTest, OpeningHidesItsElementsAndClosingShowsTheOthers) {
    // The Menu screen opened (Hud hidden) and closed again (Hint shown) during the launch.
    EXPECT_FALSE(Active("Hud"));
    EXPECT_TRUE(Active("Hint"));
    auto* menu = On<Vornel::UIScreen>("menuScreen");
    On<engine::Transform>("Hud")->gameObject().SetActive(true);
    On<engine::Transform>("Hint")->gameObject().SetActive(false);
    menu->Open();
    EXPECT_FALSE(Active("Hud"));
    EXPECT_FALSE(Active("Hint"));
    EXPECT_TRUE(Active("MenuPanel"));
    menu->Close();
    EXPECT_TRUE(Active("Hint"));
    EXPECT_FALSE(Active("MenuPanel"));
}

TEST_F(ScreensTest, AButtonScreenOpensOnlyWhenCalled) {
    auto* button = On<Vornel::GameUIScreen>("buttonScreen");
    EXPECT_FALSE(Active("ButtonPanel"));  // its state was entered, but nothing called it
    button->Open();
    EXPECT_TRUE(Active("ButtonPanel"));
    button->Close();
    EXPECT_FALSE(Active("ButtonPanel"));
}
