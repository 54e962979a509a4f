// The stack of open modal screens follows the panels' activity: opened and closed in any order,
// nested, hidden with a parent, destroyed while open, and each engine keeps its own.
#include "engine/core/engine.h"
#include "engine/test_support.h"
#include "framework/modal_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vornel::ModalKind;
using Vornel::ModalScreen;
using Vornel::ModalScreens;

namespace {

// Each test gets a fixture, and so an engine and a stack, of its own: a panel left open by one
// test cannot reach the next.
class ModalScreensTest : public ::testing::Test {
protected:
    // A closed panel with a ModalScreen, under `parent` if given.
    engine::GameObject* Panel(const std::string& name, ModalKind kind = ModalKind::other, bool holdsPlay = false,
                              bool holdsJoystick = true, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine.CreateGameObject(name, parent ? &parent->transform() : nullptr);
        auto* modal = go->AddComponent<ModalScreen>();
        modal->kind = kind;
        modal->holdsPlay = holdsPlay;
        modal->holdsJoystick = holdsJoystick;
        // Closed only after the component is added and set up, so the SetActive(true) in a test is
        // the opening that the test checks.
        go->SetActive(false);
        return go;
    }
    const ModalScreens& Stack() { return ModalScreens::Of(engine); }
    std::vector<std::string> Open() {
        std::vector<std::string> names;
        for (const ModalScreen* s : Stack().Open()) names.push_back(s->gameObject().name);
        return names;
    }
    // An empty string stands for an empty stack, so callers compare names without testing for
    // null.
    std::string Top() {
        const ModalScreen* top = Stack().Top();
        return top ? top->gameObject().name : "";
    }

    engine::Engine engine{testing_support::FixtureSettings()};
};

using Names = std::vector<std::string>;

TEST_F(ModalScreensTest, OpenAndCloseInAnyOrderKeepTheOpeningOrder) {
    engine::GameObject* a = Panel("a");
    engine::GameObject* b = Panel("b");
    engine::GameObject* c = Panel("c");
    EXPECT_FALSE(Stack().AnyOpen());
    EXPECT_EQ(Top(), "");
    a->SetActive(true);
    b->SetActive(true);
    c->SetActive(true);
    EXPECT_EQ(Open(), (Names{"a", "b", "c"}));
    EXPECT_EQ(Top(), "c");
    // Closing a screen below the top takes out that entry alone: a, b, c becomes a, c.
    b->SetActive(false);  // from the middle
    EXPECT_EQ(Open(), (Names{"a", "c"}));
    // Reopening does not bring back the old place. The order is now a, c, b, so closing c and a
    // leaves b.
    b->SetActive(true);  // again on top
    EXPECT_EQ(Top(), "b");
    c->SetActive(false);
    a->SetActive(false);
    EXPECT_EQ(Open(), Names{"b"});
    // A second entry for b would outlive the single SetActive(false) below and leave AnyOpen true.
    b->SetActive(true);  // showing a shown panel changes nothing
    EXPECT_EQ(Open(), Names{"b"});
    b->SetActive(false);
    EXPECT_FALSE(Stack().AnyOpen());
}

TEST_F(ModalScreensTest, ANestedScreenIsOpenOnlyWhileItsParentIs) {
    engine::GameObject* outer = Panel("outer");
    engine::GameObject* inner = Panel("inner", ModalKind::other, false, true, outer);
    // This sets only the inner panel's own flag. Its parent is inactive, so it is not active in
    // the scene and must not count as open.
    inner->SetActive(true);
    EXPECT_FALSE(Stack().AnyOpen()) << "shown inside a closed panel";
    // One call opens both panels, the parent first, which leaves the nested screen on top.
    outer->SetActive(true);
    EXPECT_EQ(Open(), (Names{"outer", "inner"}));
    outer->SetActive(false);
    EXPECT_FALSE(Stack().AnyOpen());
    // The inner panel kept its own active flag while the parent was closed, so it returns with the
    // parent and has to be closed by itself.
    outer->SetActive(true);
    inner->SetActive(false);
    EXPECT_EQ(Open(), Names{"outer"});
}

TEST_F(ModalScreensTest, AScreenDestroyedWhileOpenLeavesTheStack) {
    engine::GameObject* a = Panel("a");
    engine::GameObject* b = Panel("b");
    a->SetActive(true);
    b->SetActive(true);
    engine.Destroy(b);
    engine.Frame(1.0 / 60);  // destruction takes effect at the frame's end
    EXPECT_EQ(Open(), Names{"a"});
    // No frame is run here: an immediate destruction must clear the stack at once. The panel was
    // never set inactive, so the destruction alone has to remove it.
    engine.DestroyImmediate(a);
    EXPECT_FALSE(Stack().AnyOpen());
}

TEST_F(ModalScreensTest, ADisabledComponentTakesItsPanelOffTheStack) {
    engine::GameObject* a = Panel("a");
    a->SetActive(true);
    // The panel object itself stays active; disabling the component is enough to close the screen.
    a->GetComponent<ModalScreen>()->SetEnabled(false);
    EXPECT_FALSE(Stack().AnyOpen());
}

// The hold answers are true when at least one open screen holds. With the offer under the shop,
// the offer holds nothing and the shop holds both, so play and joystick are held.
TEST_F(ModalScreensTest, TheQuestionsAskedOfTheStackAnswerForEveryOpenScreen) {
    engine::GameObject* levelUp = Panel("levelUp", ModalKind::abilities, true);
    engine::GameObject* shop = Panel("shop", ModalKind::shop, true);
    engine::GameObject* offer = Panel("offer", ModalKind::other, false, false);
    engine::GameObject* settings = Panel("settings");
    const struct {
        const char* name;
        std::vector<engine::GameObject*> open;
        bool abilities, shop, play, joystick;
    } cases[] = {
        {"nothing open", {}, false, false, false, false},
        {"the level-up choice", {levelUp}, true, false, true, true},
        {"a shop", {shop}, false, true, true, true},
        {"the offer holds neither play nor the joystick", {offer}, false, false, false, false},
        {"the settings hold the joystick only", {settings}, false, false, false, true},
        {"the offer under a shop", {offer, shop}, false, true, true, true},
    };
    for (const auto& c : cases) {
        // The cases share the four panels, so all are closed first. They are then opened in the
        // listed order, which puts the offer beneath the shop in the last case.
        for (engine::GameObject* go : {levelUp, shop, offer, settings}) go->SetActive(false);
        for (engine::GameObject* go : c.open) go->SetActive(true);
        EXPECT_EQ(Stack().AnyOpen(), !c.open.empty()) << c.name;
        EXPECT_EQ(Stack().IsOpen(ModalKind::abilities), c.abilities) << c.name;
        EXPECT_EQ(Stack().IsOpen(ModalKind::shop), c.shop) << c.name;
        // No panel here has this kind, so it must stay false whatever else is open.
        EXPECT_FALSE(Stack().IsOpen(ModalKind::parameters)) << c.name;
        EXPECT_EQ(Stack().HoldsPlay(), c.play) << c.name;
        EXPECT_EQ(Stack().HoldsJoystick(), c.joystick) << c.name;
    }
}

TEST_F(ModalScreensTest, EachEngineKeepsItsOwnStack) {
    Panel("mine")->SetActive(true);
    // Created while the first engine has a screen open, so a stack shared between engines would
    // show "mine" here.
    engine::Engine other(testing_support::FixtureSettings());
    EXPECT_FALSE(ModalScreens::Of(other).AnyOpen());
    EXPECT_EQ(Top(), "mine");
}

}  // namespace
