// The goals screen of the shipped scene, worked by touch: the HUD button opens it, the tabs switch
// panels, badges follow what waits to be collected, a list scrolls by drag, and a tap collects.
#include "meta/achievement_screen.h"

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"
#include "game/meta/meta_fixture.h"
#include "meta/achievemnts.h"
#include "meta/content_scroller_component.h"
#include "meta/daily_quests.h"
#include "meta/daily_rewards.h"
#include "meta/progress_bars.h"

#include <gtest/gtest.h>

namespace {

class MetaScreenTest : public ::testing::Test {
protected:
    game_testing::TempDir dir;
    // The settings are completed inside the initialiser because the engine takes them in its
    // constructor. The directory is declared first, so it exists by then and outlives the engine.
    engine::Engine engine{[&] {
        auto s = game_testing::GameSettings(dir.path());
        s.assetsRoot = SOULGATE_ASSETS;
        return s;
    }()};
    engine::Input* input = nullptr;
    engine::RecordingHttpClient* http = nullptr;

    void SetUp() override {
        const engine::StandardModules modules = testing_support::InstallRecordingModules(engine);
        input = modules.input;
        http = modules.recordingHttp;
        std::string error;
        ASSERT_TRUE(engine.LoadSceneNow("scenes/game.scene.json", error)) << error;
        Frames(90);  // the stage cover fades out first
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    engine::GameObject& Named(const std::string& name) {
        engine::GameObject* found = nullptr;
        engine.ForEachObject(true, [&](engine::GameObject* g) {
            if (!found && g->name == name) found = g;
        });
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    engine::Vector2 Centre(const std::string& name) {
        return Named(name).GetComponent<engine::ui::RectTransform>()->ScreenRect().center();
    }
    void Tap(const std::string& name) { TapAt(Centre(name)); }
    void TapAt(engine::Vector2 at) {
        input->PressPointer(at);
        Frames(2);
        input->ReleasePointer(at);
        Frames(2);
    }
    Vornel::AchievementScreen& screen() { return *engine.FindObjectOfType<Vornel::AchievementScreen>(true); }
    float BadgeScale(const std::string& name) { return Named(name).transform().localScale().x; }
    bool Active(const std::string& name) { return Named(name).activeInHierarchy(); }
};

}  // namespace

TEST_F(MetaScreenTest, TheHudButtonOpensTheScreenAndTheTabsSwitchPanels) {
    EXPECT_FALSE(screen().gameObject().activeSelf());
    EXPECT_EQ(BadgeScale("OpenBadge"), 0);  // nothing waits

    Tap("GoalsButton");
    ASSERT_TRUE(screen().gameObject().activeSelf());
    EXPECT_FALSE(Active("GoalsButton"));
    EXPECT_TRUE(Active("AchievementsPanel"));
    EXPECT_FALSE(Active("QuestsPanel"));

    // The open tab looks chosen: its colour is its own, the other two share theirs.
    const auto expectChosen = [&](const std::string& chosen) {
        const auto colour = [&](const std::string& tab) { return Named(tab).GetComponent<engine::ui::Image>()->color; };
        std::vector<std::string> others;
        for (const char* tab : {"AchievementsTab", "QuestsTab", "DailyTab"})
            if (tab != chosen) others.push_back(tab);
        EXPECT_EQ(colour(others[0]), colour(others[1])) << chosen;
        EXPECT_NE(colour(chosen), colour(others[0])) << chosen;
    };
    expectChosen("AchievementsTab");
    Tap("QuestsTab");
    EXPECT_TRUE(Active("QuestsPanel"));
    EXPECT_FALSE(Active("AchievementsPanel"));
    expectChosen("QuestsTab");
    Tap("DailyTab");
    EXPECT_TRUE(Active("DailyPanel"));
    expectChosen("DailyTab");
    EXPECT_EQ(Named("State").GetComponent<engine::ui::Text>()->text, "NO INTERNET");

    Tap("Exit");
    EXPECT_FALSE(screen().gameObject().activeSelf());
    EXPECT_TRUE(Active("GoalsButton"));
}

TEST_F(MetaScreenTest, AReadyDailyGiftShowsOnTheBadgesAndATapClaimsAndPaysIt) {
    // The scene itself sends exactly one time request while loading and fading, and index 0 below
    // relies on that.
    ASSERT_EQ(http->Pending(), 1u);
    engine::HttpResponse r;
    r.completed = true;
    r.status = 200;
    r.headers = {{"date", "Thu, 24 Dec 2026 10:00:00 GMT"}};
    http->Answer(0, r);
    for (int i = 0; i < 4 * 60; ++i) Frames(1);  // the reward's first check, then the badge tween
    EXPECT_EQ(screen()._daily, 1);
    EXPECT_FLOAT_EQ(BadgeScale("OpenBadge"), 1);
    EXPECT_EQ(Named("OpenBadgeText").GetComponent<engine::ui::Text>()->text, "1");

    auto* player = Vornel::Bootstrap::Instance()->PlayerData();
    // The payout is checked as a difference, so the starting money of the scene does not matter.
    const float before = player->money;
    Tap("GoalsButton");
    Tap("DailyTab");
    EXPECT_EQ(Named("State").GetComponent<engine::ui::Text>()->text, "GET YOUR REWARD");
    Tap("Claim");
    EXPECT_FLOAT_EQ(player->money, before + 300);
    EXPECT_FALSE(Vornel::DailyRewards::Instance->rewardReady);
    // Gives the badge count and the countdown text time to follow the claim.
    Frames(3 * 60);
    EXPECT_EQ(screen()._daily, 0);
    // Claimed near 10:00 local: the next gift is a little under 19 hours away.
    EXPECT_EQ(Named("State").GetComponent<engine::ui::Text>()->text.substr(0, 6), "18:59:");
}

TEST_F(MetaScreenTest, BadgesClampAtNinetyNineAndAListScrollsByDragWithinItsLength) {
    // Two digits are the limit for the text: 150 shows as 99, on the tab's badge and on the one
    // that opens the screen.
    screen().SetDaily(150);  // offline nothing else sets the daily count
    // A little over a second, enough for the badge to grow to full scale.
    Frames(70);
    EXPECT_EQ(Named("DailyBadgeText").GetComponent<engine::ui::Text>()->text, "99");
    EXPECT_FLOAT_EQ(BadgeScale("DailyBadge"), 1);
    EXPECT_EQ(Named("OpenBadgeText").GetComponent<engine::ui::Text>()->text, "99");

    Tap("GoalsButton");
    auto* scroller = Named("AchievementsPanel").GetComponentInChildren<Vornel::ContentScrollerComponent>(true);
    ASSERT_NE(scroller, nullptr);
    // A list shorter than its window does not move.
    engine::Vector2 at = Centre("AchievementsPanel");
    input->PressPointer(at);
    Frames(1);
    input->MovePointer(at + engine::Vector2(0, 200));
    Frames(2);
    EXPECT_FLOAT_EQ(scroller->_rect->anchoredPosition.y, 0);
    input->ReleasePointer(at);
    Frames(1);

    // Ten rows of 100 with spacing 10 in a 500 high window stop at 600.
    scroller->_childHeight = 100;
    scroller->_spacing = 10;
    scroller->_windowHeight = 500;
    // Eight copies join the two rows already there. Each row takes 100 + 10, so ten take 1100, and
    // 1100 - 500 leaves 600 to scroll.
    for (int i = 0; i < 8; ++i) engine.Instantiate(scroller->transform().GetChild(0)->gameObject(), &scroller->transform());
    input->PressPointer(at);
    Frames(1);
    input->MovePointer(at + engine::Vector2(0, 100));  // the list moves twice as far
    Frames(2);
    EXPECT_FLOAT_EQ(scroller->_rect->anchoredPosition.y, 200);
    // Twice 800 would be 1600, so the list has to stop at its end.
    input->MovePointer(at + engine::Vector2(0, 800));
    Frames(2);
    EXPECT_FLOAT_EQ(scroller->_rect->anchoredPosition.y, 600);
    input->ReleasePointer(at);
    Frames(1);
    Tap("QuestsTab");  // switching panels scrolls back to the top
    EXPECT_FLOAT_EQ(scroller->_rect->anchoredPosition.y, 0);
}

TEST_F(MetaScreenTest, CollectedLevelsLightTheSegmentedBars) {
    auto* player = Vornel::Bootstrap::Instance()->PlayerData();
    // The values are set before the wait, so that the goals have turned collectable by the time
    // the screen is opened.
    player->money = 100;   // the first gold goal
    player->runDist = 300;  // and the first of today's run
    Frames(70);
    // A tap on the collect button of the widget bound to `d`.
    auto collect = [&](const Vornel::WidgetBindings& widgets, Vornel::AchievementData* d) {
        // The binding is found by the address of its data, so the caller must pass the very object
        // the widget was bound to, not a copy.
        for (const auto& [widget, data] : widgets)
            if (data == d) TapAt(widget->button->GetComponent<engine::ui::RectTransform>()->ScreenRect().center());
    };
    auto& achievements = *Vornel::Achievemnts::Instance;
    auto& quests = *Vornel::DailyQuests::Instance;
    auto& line = *Named("LevelsBar").GetComponent<Vornel::LineProgressBarComponent>();
    auto& cells = *Named("TodayCells").GetComponent<Vornel::CellProgressBarComponent>();

    // The screen opens on the achievements panel, so the money widget can be tapped at once; the
    // run widget needs its tab first.
    Tap("GoalsButton");
    EXPECT_EQ(line.current, 0);
    collect(achievements.Buttons, achievements.achievements.at(Vornel::AchievementType::Money));
    Frames(70);  // the cell fills over a second
    EXPECT_EQ(line.current, 1);
    EXPECT_EQ(Named("LevelsCount").GetComponent<engine::ui::Text>()->text, "1");
    ASSERT_EQ(line.Bars.size(), 2u);
    // One collected level out of five cells is 1 / 5 = 0.2.
    EXPECT_FLOAT_EQ(line.Bars[1]->fillAmount, 0.2f);  // one cell of five

    Tap("QuestsTab");
    // Index 0 is the colour of an empty cell and index 1 that of a lit one.
    const engine::Color empty = cells.colors[0], lit = cells.colors[1];
    EXPECT_EQ(cells.ImageCells[0]->color, empty);
    Vornel::AchievementData* run = quests.GetQuest(Vornel::AchievementType::RunDistance);
    collect(quests._dictButtons, run);
    EXPECT_EQ(run->level, 1);
    // The cell changes colour at once, within the frames of the tap, while the bar above needed a
    // second to fill.
    EXPECT_EQ(cells.ImageCells[0]->color, lit);
    // One collected level lights one cell, so the second must keep the empty colour.
    EXPECT_EQ(cells.ImageCells[1]->color, empty);
}
