/*
 * Checks the state machine on its own, with plain named objects as states and no engine. States
 * are added under a key, ChangeState picks one, and the exit and enter events report the keys to
 * subscribers.
 */
#include "framework/fsm_processor.h"

#include "engine/storage/storage_support.h"
#include "framework/game_state_id.h"

#include <gtest/gtest.h>

using Vornel::FSMProcessor;
using Vornel::GameStateID;

namespace {
struct Named {
    std::string name;
};
}  // namespace

TEST(FSMProcessor, ASecondStateUnderATakenKeyIsIgnored) {
    FSMProcessor<GameStateID, Named> fsm;
    fsm.AddState(GameStateID::Game, std::make_shared<Named>(Named{"first"}));
    fsm.AddState(GameStateID::Game, std::make_shared<Named>(Named{"second"}));
    fsm.AddState(GameStateID::Menu, std::make_shared<Named>(Named{"menu"}));
    EXPECT_EQ(fsm.GetState(GameStateID::Game)->name, "first");
    ASSERT_EQ(fsm.GetAllStates().size(), 2u);
    // States are listed in the order they were added, and the refused one leaves no gap.
    EXPECT_EQ(fsm.GetAllStates()[1]->name, "menu");
}

TEST(FSMProcessor, ChangesAnnounceExitBeforeEnterAndLogTheKey) {
    FSMProcessor<GameStateID, Named> fsm;
    fsm.AddState(GameStateID::Game, std::make_shared<Named>(Named{"game"}));
    fsm.AddState(GameStateID::Menu, std::make_shared<Named>(Named{"menu"}));
    std::vector<std::string> heard;
    fsm.OnStateExit += [&](GameStateID id) { heard.push_back("exit " + Vornel::NameOf(id)); };
    fsm.OnStateEnter += [&](GameStateID id) {
        // Reading the current state inside the handler proves that the switch is complete before
        // the enter event is raised.
        heard.push_back("enter " + Vornel::NameOf(id) + " current " + fsm.CurrentState()->name);
    };
    testing_support::LogCapture log;
    // No state is current yet, so this first change raises an enter event without an exit before
    // it.
    fsm.ChangeState(GameStateID::Menu);
    fsm.ChangeState(GameStateID::Game);
    fsm.ChangeState(GameStateID::Pause);  // not registered: nothing changes
    EXPECT_EQ(heard,
              (std::vector<std::string>{"enter Menu current menu", "exit Menu", "enter Game current game"}));
    EXPECT_EQ(fsm.CurrentStateKey(), GameStateID::Game);
    EXPECT_TRUE(log.Contains("State changed to <color=orange>Menu</color>"));
    // The one error comes from the unregistered Pause; the two valid changes log none.
    EXPECT_EQ(log.errors.size(), 1u);
}
