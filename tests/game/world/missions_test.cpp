// The mission chain in the shipped game: counting, the badge and the collect button, the reward
// paid once, the chain's place kept across restarts, the panel gone after the last mission.
#include "game/world/world_fixture.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/configs.h"
#include "framework/enum_name.h"
#include "progression/abilities_upgrade_screen.h"
#include "progression/weapon_shop_screen.h"
#include "world/missions_screen.h"
#include "world/missions_system.h"
#include "world/soul_component.h"
#include "world/tutorial_arrow_2d_component.h"

#include <map>
#include <set>

using namespace world_test;
using Vornel::MissionType;

namespace {

// Plays the mission chain in the full game and checks when a mission completes, what the panel
// shows, what is paid and which mission follows. Start or StartAt seeds the player record; a test
// then kills monsters or writes to the live record, and runs frames so that the system can notice.
// Collect presses the button that pays the reward and moves the chain on. Tests with a table of
// cases build a new engine for each case they play, so nothing carries over between them.
class MissionsTest : public GameWorld {
protected:
    // Looked up on every call, so nothing points into an engine that a test has since replaced.
    // Inactive objects are included, because the panel is hidden in several tests.
    Vornel::MissionsSystem& System() { return *engine->FindObjectOfType<Vornel::MissionsSystem>(true); }
    Vornel::MissionsScreen& Panel() { return *engine->FindObjectOfType<Vornel::MissionsScreen>(true); }
    bool PanelShown() { return Panel().gameObject().activeInHierarchy(); }
    // Reads the state in the hierarchy, so a hidden panel also counts as showing no badge.
    bool BadgeShown() { return Panel().done && Panel().done->activeInHierarchy(); }
    void Collect() {
        // The handler is invoked directly, without a tap on the screen, so it runs even while the
        // button is hidden. That is how a test can collect twice in a row.
        Panel().get->onClick.Invoke();
        Frames();
    }
    // Kills `n` monsters other than bosses whose configuration is (or is not) a counted skeleton.
    void Kill(int n, bool skeletons) {
        // A monster counts as a skeleton by the identity of its configuration object, not by its
        // name or type.
        const Vornel::EnemyConfig* s1 = System().skeletonConfig1.Get();
        const Vornel::EnemyConfig* s2 = System().skeletonConfig2.Get();
        int left = n;
        for (Vornel::EnemyComponent* e : engine->FindObjectsOfType<Vornel::EnemyComponent>()) {
            // Dead monsters are passed over, so a second call picks new victims. Without the
            // health check, Kill(1) after Kill(2) could strike a corpse and the counter would stay
            // at 2.
            if (left == 0 || !e->data || e->data->boss || e->health <= 0) continue;
            const bool skeleton = e->data.Get() == s1 || e->data.Get() == s2;
            if (skeleton != skeletons) continue;
            e->Damage(1e6f);
            --left;
        }
        // A fatal assertion in a helper returns from the helper alone; the calling test carries on
        // with the failure recorded.
        ASSERT_EQ(left, 0) << "not enough monsters";
        Frames();
    }
    // Puts the chain at mission `type` with a fresh record otherwise.
    void StartAt(MissionType type, const std::function<void(Vornel::PlayerData&)>& more = nullptr) {
        Start([&](Vornel::PlayerData& p) {
            p.missionType = type;
            // Runs after the type is set, so a caller can add to the record or override anything
            // in it.
            if (more) more(p);
        });
    }
};

}  // namespace

TEST_F(MissionsTest, TheChainIsAuthoredWithEachMissionOnce) {
    Start();
    const auto& chain = System().missions;
    ASSERT_GE(chain.size(), 12u);
    std::set<MissionType> seen;
    for (const auto& m : chain) {
        // The insert fails on a duplicate. The player record stores the mission's type as its
        // place in the chain, so a type used twice would leave that place ambiguous.
        EXPECT_TRUE(seen.insert(m.type).second) << m.name;
        EXPECT_NE(m.type, MissionType::done) << m.name;
        // A mission may pay money, experience or both, but not nothing.
        EXPECT_GT(m.money + m.exp, 0) << m.name;
    }
    EXPECT_EQ(chain.front().type, MissionType::kill3skeletons);
    EXPECT_TRUE(System().skeletonConfig1 && System().skeletonConfig2);
}

TEST_F(MissionsTest, ThreeSkeletonsCompleteTheFirstMissionAndTheRewardIsPaidOnce) {
    StartAt(MissionType::kill3skeletons);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Panel().txt->text, System().missions.front().txt);
    EXPECT_TRUE(Panel().counter->activeInHierarchy());
    EXPECT_EQ(Panel().counterText->text, "0/3");

    Kill(1, false);  // not a skeleton: only the monster counter moves
    EXPECT_EQ(Player().skeletonnsCounter, 0);
    EXPECT_EQ(Player().killsCounter, 1);
    Kill(2, true);
    EXPECT_EQ(Panel().counterText->text, "2/3");
    EXPECT_FALSE(System().done);
    Kill(1, true);
    EXPECT_TRUE(System().done);
    // Gives the bar time to fill before its amount is compared with 1.
    RunFor(1.1);
    EXPECT_TRUE(BadgeShown());
    EXPECT_NEAR(Panel().fill->fillAmount, 1, 1e-3f);
    EXPECT_EQ(Panel().txt->text, Panel().doneText) << "a goal met no longer reads as one to meet";

    // Copied before collecting, because the checks below still need the first mission's reward and
    // name after the chain has moved on.
    const Vornel::Mission first = System().missions[0];
    const float exp = Player().exp, money = Player().money;
    Collect();
    Collect();  // a second tap before the next mission completes pays nothing
    EXPECT_NEAR(Player().exp - exp, first.exp, 1e-3f);
    EXPECT_NEAR(Player().money - money, first.money, 1e-3f);
    EXPECT_EQ(Player().missionType, System().missions[1].type);
    // Collecting clears both counters, so the three skeletons of this mission do not count towards
    // a later one.
    EXPECT_EQ(Player().skeletonnsCounter, 0);
    EXPECT_EQ(Player().killsCounter, 0);
    EXPECT_FALSE(BadgeShown());
    EXPECT_EQ(Panel().txt->text, System().missions[1].txt);
    EXPECT_EQ(Stored()->missionType, System().missions[1].type);  // saved on collecting

    const auto reports = analytics->Named("mission_complete");
    // Two calls of Collect leave a single report. Its numbers count from 1: the first mission of
    // the first stage is reported as mission 1 of stage 1, although the record's difficulty is 0
    // there.
    ASSERT_EQ(reports.size(), 1u);
    const engine::AnalyticsData expected = {{"mission_name", first.name}, {"mission_number", "1"}, {"stage", "1"}};
    EXPECT_EQ(reports[0].data, expected);
}

TEST_F(MissionsTest, ARestartMidMissionKeepsTheCounter) {
    StartAt(MissionType::kill3skeletons);
    Kill(2, true);
    Boot().SaveGame();
    // Read into a record of its own while the engine still exists, so it can be used after the
    // engine is gone.
    const std::unique_ptr<Vornel::PlayerData> kept = Stored();
    // The old engine has to go first: the assignment below builds its right-hand side before
    // releasing the old value, so without this line two engines would exist at once.
    engine.reset();
    engine = std::make_unique<engine::Engine>(Settings());
    EXPECT_EQ(kept->skeletonnsCounter, 2);
    // Only the mission and its counter are carried over from the stored record; everything else
    // starts afresh.
    StartAt(kept->missionType, [&](Vornel::PlayerData& p) { p.skeletonnsCounter = kept->skeletonnsCounter; });
    Frames();
    EXPECT_EQ(Player().missionType, MissionType::kill3skeletons);
    EXPECT_EQ(Panel().counterText->text, "2/3");
    // One more kill is enough, 2 + 1 = 3, only if the counter was kept.
    Kill(1, true);
    EXPECT_TRUE(System().done);
}

TEST_F(MissionsTest, EachMissionCompletesOnItsOwnCondition) {
    struct Case {
        MissionType type;
        std::function<void(Vornel::PlayerData&)> meet;
        // A null here also tells the loop to expect the counter group switched off.
        const char* counter;  // shown once met; null when the counter group is hidden
    } cases[] = {
        {MissionType::rescueMaster, [](Vornel::PlayerData& p) { p.masterRescued = true; }, nullptr},
        {MissionType::upgradeStats, [](Vornel::PlayerData& p) { p.strengthLevel = 2; }, "3/3"},
        {MissionType::rescueGirl, [](Vornel::PlayerData& p) { p.girlRescued = true; }, nullptr},
        {MissionType::kill15skeletons, [](Vornel::PlayerData& p) { p.skeletonnsCounter = 15; }, "15/15"},
        {MissionType::kill15skeletons, [](Vornel::PlayerData& p) { p.skeletonnsCounter = 17; }, "15/15"},  // one blow past it
        {MissionType::takeBossSoul, [](Vornel::PlayerData& p) { p.soulsInAltar = 1; }, nullptr},
        {MissionType::putSoulToAltar, [](Vornel::PlayerData& p) { p.soulsInAltar = 1; }, nullptr},
        {MissionType::buyWeapon, [](Vornel::PlayerData& p) { p.axesLevel = 1; }, nullptr},
        {MissionType::pickAbility, [](Vornel::PlayerData& p) { p.critLevel = 1; }, nullptr},
        {MissionType::clearSecondLocation, [](Vornel::PlayerData& p) { p.soulsInAltar = 2; }, nullptr},
        // A stage change empties the altar: the souls it held still count.
        {MissionType::clearThirdLocation, [](Vornel::PlayerData& p) { p.difficulty = 1; }, nullptr},
        {MissionType::fillAltar, [](Vornel::PlayerData& p) { p.soulsInAltar = 4; }, nullptr},
        {MissionType::reachNextStage, [](Vornel::PlayerData& p) { p.difficulty = 1; }, nullptr},
    };
    for (const Case& c : cases) {
        const std::string name = Vornel::EnumName(c.type);
        engine.reset();
        engine = std::make_unique<engine::Engine>(Settings());
        StartAt(c.type);
        // The mission has to stay open for a few frames on the fresh record first. Otherwise one
        // that completes by itself would look as if its condition had been met.
        Frames(3);
        EXPECT_FALSE(System().done) << name;
        // Only the record is changed and no signal is sent, so the system has to find the met
        // condition by itself in the frames that follow.
        c.meet(Player());
        Frames();
        EXPECT_TRUE(System().done) << name;
        EXPECT_EQ(Panel().counter->activeSelf(), c.counter != nullptr) << name;
        if (c.counter) {
            // The counter is capped at its goal: 17 kills read as 15/15, not 17/15.
            EXPECT_EQ(Panel().counterText->text, c.counter) << name;
        }
    }
}

TEST_F(MissionsTest, UpgradeStatsCountsTheHighestParameterLevel) {
    struct Case {
        // Levels are stored from 0 and shown from 1, and only the highest of the three counts.
        // With 0, 1, 0 the panel reads 2/3; with 1, 1, 2 it reads 3/3, where a sum would already
        // have reached 4.
        int strength, agility, endurance;
        const char* text;
        bool complete;
    } cases[] = {{0, 0, 0, "1/3", false}, {0, 1, 0, "2/3", false}, {1, 1, 2, "3/3", true}};
    for (const Case& c : cases) {
        engine.reset();
        engine = std::make_unique<engine::Engine>(Settings());
        StartAt(MissionType::upgradeStats, [&](Vornel::PlayerData& p) {
            p.strengthLevel = c.strength;
            p.agilityLevel = c.agility;
            p.enduranceLevel = c.endurance;
        });
        Frames();
        EXPECT_EQ(Panel().counterText->text, c.text);
        EXPECT_EQ(System().done, c.complete) << c.text;
    }
}

TEST_F(MissionsTest, AFinishedFirstChainHidesThePanelForTheRestOfTheFirstStage) {
    StartAt(MissionType::done);
    EXPECT_FALSE(PanelShown());
    Kill(2, true);
    EXPECT_EQ(Player().skeletonnsCounter, 0);  // nothing counts once the chain is finished
    auto* levelUp = engine->FindObjectOfType<Vornel::AbilitiesUpgradeScreen>(true);
    ASSERT_NE(levelUp, nullptr);
    // Opening and closing a screen hides the panel and then lets it return, as the upgrade screen
    // test shows. With the chain finished, the closing must not bring it back.
    levelUp->Show(true);
    Frames();
    levelUp->Show(false);
    Frames();
    EXPECT_FALSE(PanelShown());
}

TEST_F(MissionsTest, EveryLaterStageHasAChainOfItsOwnGoalsWithGrowingRewards) {
    Start();
    ASSERT_GE(System().stageChains.size(), 2u);
    float last = 0;
    // A type not seen before reads as goal 0, so the first goal of each kind only has to be above
    // zero. From then on it has to exceed the goal of the stage before.
    std::map<MissionType, int> lastGoal;
    for (int stage = 1; stage <= 5; ++stage) {
        const std::vector<Vornel::Mission> chain = System().ChainOf(stage);
        ASSERT_FALSE(chain.empty()) << stage;
        std::set<MissionType> seen;
        float money = 0;
        for (const auto& m : chain) {
            EXPECT_TRUE(seen.insert(m.type).second) << stage << " " << m.name;
            // A brace left in the text would mean that a placeholder was not filled in.
            EXPECT_EQ(m.txt.find('{'), std::string::npos) << m.txt;
            // Despite its name this sums money and experience together, so a stage may shift its
            // reward from one to the other as long as the total grows.
            money += m.money + m.exp;
            // A count or level goal grows with the stage, past the authored chains too, and the
            // panel names the goal it tests.
            if (m.type != MissionType::stageKills && m.type != MissionType::stageLevel) continue;
            EXPECT_GT(m.goal, lastGoal[m.type]) << stage << " " << m.name;
            EXPECT_NE(m.txt.find(std::to_string(m.goal)), std::string::npos) << m.txt;
            lastGoal[m.type] = m.goal;
        }
        for (MissionType kind : {MissionType::stageBoss1, MissionType::stageSoul1, MissionType::stageBoss4,
                                 MissionType::stageSoul4})
            EXPECT_TRUE(seen.count(kind)) << stage << " " << Vornel::EnumName(kind);
        EXPECT_EQ(chain.back().type, MissionType::stageNext) << stage;
        // The index counts stages from 0 and the panel from 1. ChainOf(1) belongs to the second
        // stage and ends with the step into the third, so its last text has to contain 3, which is
        // 1 + 2.
        EXPECT_NE(chain.back().txt.find(std::to_string(stage + 2)), std::string::npos) << chain.back().txt;
        EXPECT_GT(money, last) << stage;
        last = money;
    }
}

TEST_F(MissionsTest, LaterStageMissionsCompleteOnTheirOwnCondition) {
    struct Case {
        MissionType type;
        int souls;  // in the altar before
        // Takes the game state as well as the record, because a carried soul is kept in the
        // former.
        std::function<void(Vornel::PlayerData&, Vornel::GameData&)> meet;
    } cases[] = {
        {MissionType::stageKills, 0, [](Vornel::PlayerData& p, Vornel::GameData&) { p.killsCounter = 100; }},
        {MissionType::stageLevel, 1, [](Vornel::PlayerData& p, Vornel::GameData&) { p.playerLevel = 60; }},
        // The boss of the second location has fallen once its soul is carried.
        {MissionType::stageBoss2, 1,
         [this](Vornel::PlayerData&, Vornel::GameData& g) {
             // Any soul object in the scene will do, hidden ones included. One soul in the altar
             // and one in the hands make two, so the second location's boss counts as beaten.
             g.soulInHands = engine->FindObjectOfType<Vornel::SoulComponent>(true);
         }},
        {MissionType::stageSoul2, 1, [](Vornel::PlayerData& p, Vornel::GameData&) { p.soulsInAltar = 2; }},
        {MissionType::stageSoul4, 3, [](Vornel::PlayerData& p, Vornel::GameData&) { p.soulsInAltar = 4; }},
    };
    for (const Case& c : cases) {
        const std::string name = Vornel::EnumName(c.type);
        engine.reset();
        engine = std::make_unique<engine::Engine>(Settings());
        StartAt(c.type, [&](Vornel::PlayerData& p) {
            p.difficulty = 1;
            p.soulsInAltar = c.souls;
        });
        Frames(3);
        // Loading can move a record to another mission, as the next test shows. This makes sure
        // that the case still tests the mission it names.
        ASSERT_EQ(Player().missionType, c.type) << name;
        EXPECT_FALSE(System().done) << name;
        c.meet(Player(), Game());
        Frames();
        EXPECT_TRUE(System().done) << name;
    }
}

TEST_F(MissionsTest, RecordsOfTheOldChainAndOfAStageLoadIntoTheChainsAtTheRightPlace) {
    struct Case {
        const char* what;
        MissionType stored;
        // The stage is the record's difficulty, counted from 0. It decides what a stored `done`
        // means: in the first stage the chain is over, in a later one the souls give the place.
        // With two souls in the altar the third boss is next, so the panel shows stageBoss3.
        int stage, souls;
        MissionType shows;  // at load
        bool complete;      // the shown mission is met at once
        MissionType next;   // after collecting it
    } cases[] = {
        // The old chain ended after its gate: its last reward, then on into the second stage's chain.
        {"old last mission", MissionType::reachNextStage, 1, 0, MissionType::reachNextStage, true,
         MissionType::stageKills},
        // An old game past the first stage had no mission left: placed after the souls it brought.
        {"old record mid-stage", MissionType::done, 1, 2, MissionType::stageBoss3, false, MissionType::stageSoul3},
        {"old record at a stage's start", MissionType::done, 2, 0, MissionType::stageKills, false,
         MissionType::stageBoss1},
        {"mid-stage", MissionType::stageSoul3, 1, 2, MissionType::stageSoul3, false, MissionType::stageBoss4},
        // The altar's last soul, its reward left for after the gate: the stage before's, paid then.
        {"last soul after the gate", MissionType::stageSoul4, 2, 0, MissionType::stageSoul4, true,
         MissionType::stageNext},
    };
    for (const Case& c : cases) {
        engine.reset();
        engine = std::make_unique<engine::Engine>(Settings());
        StartAt(c.stored, [&](Vornel::PlayerData& p) {
            p.difficulty = c.stage;
            p.soulsInAltar = c.souls;
        });
        Frames();
        ASSERT_TRUE(PanelShown()) << c.what;
        EXPECT_EQ(Player().missionType, c.shows) << c.what;
        // The record and the panel keep the mission separately, so both are checked.
        EXPECT_EQ(Panel().mission.type, c.shows) << c.what;
        EXPECT_EQ(System().done, c.complete) << c.what;
        const float money = Player().money;
        // Read before collecting, which replaces the panel's mission with the next one.
        const float paid = Panel().mission.money;
        // Three of the five cases load with their mission still open; this completes them by hand,
        // so that every case can be collected.
        System().Done();
        Collect();
        EXPECT_NEAR(Player().money - money, paid, 1e-3f) << c.what;
        EXPECT_EQ(Player().missionType, c.next) << c.what;
        // The step to the next mission has to reach the stored record too, or a restart would
        // offer the same reward again.
        EXPECT_EQ(Stored()->missionType, c.next) << c.what;
    }
}

TEST_F(MissionsTest, TheGateRewardOfAStageLeadsIntoTheNextStagesChain) {
    StartAt(MissionType::stageNext, [](Vornel::PlayerData& p) { p.difficulty = 2; });
    Frames();
    ASSERT_TRUE(System().done);  // the second stage's gate, passed
    // The mission belongs to the stage just left: at difficulty 2 the reward due is the last one
    // of ChainOf(1), while the next goal comes from ChainOf(2), which the panel calls Stage 3.
    const std::vector<Vornel::Mission> before = System().ChainOf(1);
    const float money = Player().money;
    Collect();
    EXPECT_NEAR(Player().money - money, before.back().money, 1e-3f);
    EXPECT_EQ(Player().missionType, MissionType::stageKills);
    EXPECT_EQ(Panel().txt->text, System().ChainOf(2).front().txt);
    EXPECT_NE(Panel().txt->text.find("Stage 3"), std::string::npos) << Panel().txt->text;
    EXPECT_TRUE(PanelShown());
}

TEST_F(MissionsTest, AnOpenUpgradeScreenHidesThePanel) {
    StartAt(MissionType::kill3skeletons);
    auto* shop = engine->FindObjectOfType<Vornel::WeaponShopScreen>(true);
    ASSERT_NE(shop, nullptr);
    shop->gameObject().SetActive(true);
    // Activating the object is meant to stand for opening the shop. This confirms that the game
    // sees it as open before the panel is judged by it.
    ASSERT_TRUE(Game().shopOpened());
    Frames();
    EXPECT_FALSE(PanelShown());
    shop->gameObject().SetActive(false);
    // The panel follows the shop's state in a later frame, not at the moment the object is
    // switched.
    Frames();
    EXPECT_TRUE(PanelShown());
}

TEST_F(MissionsTest, TheRewardShowsMoneyOrExperienceWithoutDecimals) {
    StartAt(MissionType::kill3skeletons);
    struct Case {
        // Amounts are rounded to the nearest whole number, not cut: 120.7 reads 121 and 35.2 reads
        // 35. The icon of the part that is zero stays hidden.
        float money, exp;
        const char* text;
        bool moneyIcon, expIcon;
    } cases[] = {{120.7f, 0, "121", true, false}, {0, 35.2f, "35", false, true}};
    for (const Case& c : cases) {
        Panel().mission.money = c.money;
        Panel().mission.exp = c.exp;
        // The values are written straight into the panel's mission, so the reward has to be
        // redrawn by hand.
        Panel().SetReward();
        EXPECT_EQ(Panel().reward->text, c.text);
        EXPECT_EQ(Panel().money->activeSelf(), c.moneyIcon) << c.text;
        EXPECT_EQ(Panel().exp->activeSelf(), c.expIcon) << c.text;
    }
}

TEST_F(MissionsTest, ARecordOfTheShorterChainKeepsItsMission) {
    // Records stored while the chain was ten missions long hold the numbers 0 to 10.
    struct Case {
        // The stored number is cast directly to the mission type, which makes the enumerators'
        // values part of the save format. Renumbering them would move players to another mission:
        // 4 has to remain rescueGirl and 5 kill15skeletons.
        int stored;
        MissionType shows;  // done: the panel stays hidden
        MissionType next;   // after collecting it
    } cases[] = {
        {4, MissionType::rescueGirl, MissionType::buyWeapon},
        {5, MissionType::kill15skeletons, MissionType::upgradeStats},
        // The old last mission is no longer authored: the chain is over, as it was after it.
        {8, MissionType::done, MissionType::done},
        {10, MissionType::done, MissionType::done},
    };
    for (const Case& c : cases) {
        engine.reset();
        engine = std::make_unique<engine::Engine>(Settings());
        StartAt(static_cast<MissionType>(c.stored));
        const std::string name = Vornel::EnumName(c.shows);
        ASSERT_EQ(PanelShown(), c.shows != MissionType::done) << name;
        // With the chain over there is no panel and no reward to collect, so the remaining checks
        // do not apply.
        if (c.shows == MissionType::done) continue;
        EXPECT_EQ(Player().missionType, c.shows) << name;
        EXPECT_EQ(Panel().mission.type, c.shows) << name;
        System().Done();
        Collect();
        EXPECT_EQ(Player().missionType, c.next) << name;
    }
}

TEST_F(MissionsTest, TheScreenArrowPointsAtTheCollectButtonOnceTheRewardWaits) {
    StartAt(MissionType::rescueMaster, [](Vornel::PlayerData& p) { p.masterRescued = true; });
    Vornel::TutorialArrow2DComponent& arrow = *Game().TutorialArrow2D;
    Frames();
    ASSERT_TRUE(System().done);
    // The arrow waits about six seconds after completion: at 5.9 s it has no target yet, and 0.2 s
    // later it has one.
    RunFor(5.9);
    EXPECT_FALSE(arrow.target);
    RunFor(0.2);
    ASSERT_EQ(arrow.target.Get(), &Panel().get->transform());
    // Gives the arrow time to move to its target before the positions are compared.
    Frames(2);
    EXPECT_TRUE(arrow.uiArrow->activeInHierarchy());
    const auto centre = [](const engine::Component& c) {
        return c.GetComponent<engine::ui::RectTransform>()->ScreenRect().center();
    };
    // Compares the centres of both rectangles on the screen, so the arrow's own size does not
    // matter.
    EXPECT_LT(engine::Distance(centre(arrow), centre(*Panel().get)), 1.0f);

    Collect();
    EXPECT_FALSE(arrow.target);
    EXPECT_FALSE(arrow.uiArrow->activeInHierarchy());  // the first frame after the target was cleared
}
