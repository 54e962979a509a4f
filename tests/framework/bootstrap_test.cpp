// Start-up order, state changes, launch lists, shared states and the deferred per-frame lists, over
// the fixture scenes in tests/fixtures/framework/scenes.
#include "framework/bootstrap.h"
#include "framework/game_state_component.h"
#include "framework_fixture.h"

#include <gmock/gmock.h>

using namespace fw_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Vornel::GameStateID;

namespace {

std::vector<std::string> Names(const std::vector<Vornel::SystemRef>& list) {
    std::vector<std::string> out;
    for (const auto& s : list) out.push_back(s.component()->gameObject().name);
    return out;
}

// Adds the state events to the call log, as the screens would hear them.
void LogStateEvents(Vornel::Bootstrap& b) {
    b.StateExitEvent += [](GameStateID id) { Calls().Add("exit " + Vornel::NameOf(id)); };
    b.StateEnterEvent += [](GameStateID id) { Calls().Add("enter " + Vornel::NameOf(id)); };
}

}  // namespace

TEST_F(FrameworkTest, StartUpRunsInstallersThenInjectionThenGameStartThenTheLaunchStates) {
    Load("startup");
    Frames(1);
    ASSERT_TRUE(Boot().startupError().empty()) << Boot().startupError();
    // Installers sorted stably by Order; OnGameStart of every state before any state is entered; the
    // first launch state is entered, left and the second entered, all inside the start-up.
    std::vector<std::string> startup(Calls().lines.begin(), Calls().lines.begin() + 11);
    EXPECT_THAT(startup, ElementsAre("install y", "install x", "install z", "a.OnGameStart", "b.OnGameStart",
                                     "a.OnInit", "a.OnStateEnter", "a.OnStateExit", "b.OnInit", "c.OnInit",
                                     "b.OnStateEnter"));
    EXPECT_EQ(Boot().GetCurrentGamestateID(), GameStateID::Game);
    EXPECT_EQ(Boot().GetLastGamestateID(), GameStateID::Loading);
    EXPECT_TRUE(On<RecSystem>("a")->injectedBeforeFirstHook);
    EXPECT_TRUE(On<RecSystem>("b")->injectedBeforeFirstHook);
    // Injected, but outside every state: no hook. Inside an inactive subtree: neither.
    EXPECT_NE(On<RecSystem>("outside")->Game(), nullptr);
    EXPECT_FALSE(On<RecSystem>("outside")->hooked);
    EXPECT_EQ(On<RecSystem>("hidden")->Game(), nullptr);
    EXPECT_FALSE(On<RecSystem>("hidden")->hooked);
}

TEST_F(FrameworkTest, FrameCallsBeforeTheDeferredFillReachNobody) {
    Load("startup");
    Frames(1);
    // The state was built in this frame's start-up: its update list was still empty at the frame's
    // update; the deferred fill ran after it, in time for the late update.
    std::vector<std::string> frame(Calls().lines.begin() + 11, Calls().lines.end());
    EXPECT_THAT(frame, ElementsAre("b.OnLateUpdate"));
    Calls().Clear();
    Frames(1);  // the first fixed step of 0.02 s falls in this frame
    EXPECT_THAT(Calls().lines, ElementsAre("b.OnFixedUpdate", "b.OnUpdate", "b.OnLateUpdate"));
}

TEST_F(FrameworkTest, HookListsHoldOnlyTheSystemsThatOverrideTheHook) {
    Load("startup");
    Frames(1);
    const Vornel::GameState::Data& d = Boot().fsm->GetState(GameStateID::Game)->data();
    EXPECT_THAT(Names(d.InitingSystems()), ElementsAre("b", "c"));
    for (const auto* list :
         {&d.StartingSystems(), &d.StateEnteringSystems(), &d.UpdatingSystems(), &d.LateUpdatingSystems(),
          &d.FixedUpdatingSystems(), &d.TickingSystems(), &d.StateExitingSystems(), &d.GameEndingSystems()})
        EXPECT_THAT(Names(*list), ElementsAre("b"));
    auto* c = On<InitOnlySystem>("c");
    EXPECT_TRUE(Vornel::GameState::Data::IsOverride(*c, Vornel::kHookInit));
    EXPECT_FALSE(Vornel::GameState::Data::IsOverride(*c, Vornel::kHookUpdate));
}

TEST_F(FrameworkTest, ChangingToTheCurrentStateExitsAndEntersAgainWithoutInit) {
    Load("startup");
    Frames(1);
    LogStateEvents(Boot());
    Calls().Clear();
    Boot().ChangeGameState(GameStateID::Game);
    EXPECT_THAT(Calls().lines, ElementsAre("exit Game", "b.OnStateExit", "b.OnStateEnter", "enter Game"));
    EXPECT_EQ(Boot().lastState(), Boot().currentState());
}

TEST_F(FrameworkTest, AStateRunsOnInitOnlyAtItsFirstEntry) {
    Load("startup");
    Frames(1);
    Calls().Clear();
    Boot().ChangeGameState(GameStateID::Loading);
    Boot().ChangeGameState(GameStateID::Game);
    EXPECT_THAT(Calls().lines,
                ElementsAre("b.OnStateExit", "a.OnStateEnter", "a.OnStateExit", "b.OnStateEnter"));
    // A state hears another state's id and does nothing, OnInit included.
    Calls().Clear();
    Boot().fsm->GetState(GameStateID::Loading)->EnterState(GameStateID::Game);
    EXPECT_THAT(Calls().lines, IsEmpty());
}

TEST_F(FrameworkTest, AStateWithoutAComponentCannotBeEntered) {
    Load("startup");
    Frames(1);
    Calls().Clear();
    testing_support::LogCapture log;
    Boot().ChangeGameState(GameStateID::Pause);
    EXPECT_THAT(Calls().lines, IsEmpty());
    EXPECT_EQ(Boot().GetCurrentGamestateID(), GameStateID::Game);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Pause"), std::string::npos);
}

TEST_F(FrameworkTest, ASystemSharedByTwoStatesIsInitedOncePerState) {
    Load("shared");
    Frames(1);
    std::vector<std::string> startup(Calls().lines.begin(), Calls().lines.begin() + 14);
    EXPECT_THAT(
        startup,
        ElementsAre(
            // OnGameStart through every state that includes the system: Menu, Game (common, g, r), Result.
            "common.OnGameStart", "common.OnGameStart", "g.OnGameStart", "r.OnGameStart", "r.OnGameStart",
            "common.OnInit", "common.OnStateEnter", "common.OnStateExit", "common.OnInit", "g.OnInit",
            "r.OnInit", "common.OnStateEnter", "g.OnStateEnter", "r.OnStateEnter"));
    auto* menu = On<Vornel::GameStateComponent>("MenuState");
    EXPECT_EQ(menu->GetState()->StatesIncludingSubstates().size(), 1u);
    EXPECT_EQ(On<Vornel::GameStateComponent>("GameState")->systemNames, (std::vector<std::string>{"RecB"}));
    // Frame hooks only through the current state: once per frame each.
    Calls().Clear();
    Frames(1);
    EXPECT_THAT(Calls().lines, ElementsAre("common.OnFixedUpdate", "g.OnFixedUpdate", "r.OnFixedUpdate",
                                           "common.OnUpdate", "g.OnUpdate", "r.OnUpdate",
                                           "common.OnLateUpdate", "g.OnLateUpdate", "r.OnLateUpdate"));
}

TEST_F(FrameworkTest, AFaultOfTheSceneSetUpStopsTheStartUpWithOneLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"broken_two_systems", "two systems of class RecA: on 'one' and on 'two'"},
        {"broken_missing_asset", "field 'abilities' names no configuration asset"},
        {"broken_two_states", "two game states with id Game (the second on 'AgainGame')"},
        {"broken_unknown_state", "includes state Shop, which no GameStateComponent defines"},
        {"broken_no_records", "no PlayerData to inject"},
    };
    for (const auto& [scene, problem] : cases) {
        SCOPED_TRACE(scene);
        RestartProcess();
        Calls().Clear();
        testing_support::LogCapture log;
        Load(scene);
        Frames(2);
        EXPECT_NE(Boot().startupError().find(problem), std::string::npos) << Boot().startupError();
        EXPECT_NE(Boot().startupError().find(std::string(scene) + ".scene.json"), std::string::npos);
        EXPECT_EQ(log.errors.size(), 1u);
        EXPECT_THAT(Calls().lines, IsEmpty());
    }
}

TEST_F(FrameworkTest, TwoBootstrapsInOneSceneLeaveOneWithAnErrorLine) {
    testing_support::LogCapture log;
    Load("singletons");
    EXPECT_EQ(Boot().gameObject().name, "FirstBootstrap");
    EXPECT_EQ(engine->Find("SecondBootstrap"), nullptr);
    ASSERT_FALSE(log.errors.empty());
    EXPECT_EQ(
        log.errors[0],
        "Found duplicate Singleton in scene hierarchy. Type of: Bootstrap and GO name: SecondBootstrap!");
}

TEST_F(FrameworkTest, APersistentSingletonSurvivesAReloadAndTheNewCopyGoes) {
    Load("singletons");
    Persist* keeper = Persist::Instance();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->transform().parent(), nullptr);  // authored under Holder, now a root
    EXPECT_TRUE(keeper->gameObject().isPersistent());
    keeper->value = 42;
    Load("singletons");
    EXPECT_EQ(Persist::Instance(), keeper);
    EXPECT_EQ(Persist::Instance()->value, 42);
    EXPECT_EQ(engine->FindObjectsOfType<Persist>().size(), 1u);
    ASSERT_NE(engine->Find("Holder"), nullptr);
    EXPECT_EQ(engine->Find("Holder")->transform().childCount(), 0u);
}
