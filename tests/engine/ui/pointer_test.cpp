#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui_test_support.h"

#include <sstream>

using namespace ui_testing;

namespace {

// Reference screen, scale 1. Drawn in this order:
//   panel    (0, 0)-(600, 600)     image
//   button   (100, 100)-(300, 300) image + button, with a label child (text) over its middle
//   overlay  (250, 250)-(500, 500) image that does not accept hits
//   popup    (400, 400)-(550, 550) image, inactive
//   mask     (700, 0)-(900, 200)   clips its child
//     clipped  (800, 100)-(1000, 300): only (800, 100)-(900, 200) can be hit
class PointerTest : public UiTest {
protected:
    PointerTest() {
        panel = Add("panel", nullptr, {0, 0}, {600, 600});
        button = Add("button", nullptr, {100, 100}, {200, 200});
        buttonComponent = button->AddComponent<Button>();
        buttonComponent->onClick += [this] { clicks.push_back("button"); };
        GameObject* label = At("label", button, {50, 80}, {100, 40});
        label->AddComponent<Text>()->text = "OK";
        GameObject* overlay = Add("overlay", nullptr, {250, 250}, {250, 250});
        overlay->GetComponent<Image>()->raycastTarget = false;
        Add("popup", nullptr, {400, 400}, {150, 150})->SetActive(false);
        GameObject* mask = Add("mask", nullptr, {700, 0}, {200, 200});
        mask->AddComponent<RectMask>();
        Add("clipped", mask, {100, 100}, {200, 200});
        ui->Layout();
    }

    GameObject* Add(const std::string& name, GameObject* parent, Vector2 corner, Vector2 size) {
        GameObject* go = At(name, parent, corner, size);
        go->AddComponent<Image>();
        return go;
    }

    std::string HitName(Vector2 p) {
        Graphic* g = ui->HitTest(p);
        return g ? g->gameObject().name : "";
    }

    // Runs "down x y", "move x y", "up x y", "tap x y" one frame each.
    void Run(const std::string& script) {
        std::istringstream in(script);
        std::string verb;
        while (in >> verb) {
            PointerState s;
            in >> s.position.x >> s.position.y;
            s.pressed = verb == "down" || verb == "tap";
            s.released = verb == "up" || verb == "tap";
            s.held = verb == "down" || verb == "move";
            ui->ProcessPointer(s);
        }
    }

    GameObject* panel = nullptr;
    GameObject* button = nullptr;
    Button* buttonComponent = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(PointerTest, HitTestTakesTheTopmostElementThatAcceptsHits) {
    struct Case {
        Vector2 at;
        const char* hit;
    } cases[] = {
        {{50, 50}, "panel"},
        {{150, 150}, "button"},
        {{200, 200}, "label"},     // the text over the button is drawn later
        {{280, 280}, "button"},    // under the overlay, which takes no hits
        {{450, 450}, "panel"},     // the popup is inactive
        {{650, 50}, ""},           // nothing there
        {{850, 150}, "clipped"},   // inside the mask
        {{950, 250}, ""},          // the clipped child's part outside the mask
        {{600, 300}, ""},          // rectangles are half-open: the panel's right edge is outside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitName(c.at), c.hit) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(ui->IsPointerOverUI(c.at), std::string(c.hit) != "") << c.at.x << ", " << c.at.y;
    }
}

TEST_F(PointerTest, HitTestSeesChangesSinceTheLastLayout) {
    button->SetActive(false);
    EXPECT_EQ(HitName({150, 150}), "panel");
    button->SetActive(true);
    buttonComponent->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(HitName({150, 150}), "panel");
}

struct ClickCase {
    const char* name;
    const char* script;
    int clicks;
    friend void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.script; }
};

class ButtonClickTest : public PointerTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClickTest, ClicksOnlyOnPressAndReleaseOverTheSameButton) {
    Run(GetParam().script);
    EXPECT_EQ(static_cast<int>(clicks.size()), GetParam().clicks) << GetParam().script;
    EXPECT_FALSE(buttonComponent->pressed());
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ButtonClickTest,
    ::testing::Values(ClickCase{"press_and_release", "down 150 150 up 160 160", 1},
                      ClickCase{"tap_in_one_frame", "tap 150 150", 1},
                      ClickCase{"on_its_label", "down 200 200 up 200 200", 1},
                      ClickCase{"through_the_overlay", "down 280 280 up 280 280", 1},
                      ClickCase{"released_elsewhere", "down 150 150 move 50 50 up 50 50", 0},
                      ClickCase{"pressed_elsewhere", "down 50 50 move 150 150 up 150 150", 0},
                      ClickCase{"off_and_back_on", "down 150 150 move 50 50 move 150 150 up 150 150", 1},
                      ClickCase{"two_taps", "tap 150 150 tap 150 150", 2},
                      ClickCase{"release_without_press", "up 150 150", 0}));

TEST_F(PointerTest, ButtonShowsThePressWhileTheFingerIsOnIt) {
    Graphic* image = button->GetComponent<Image>();
    Run("down 150 150");
    ui->Layout();
    EXPECT_EQ(image->tint, buttonComponent->pressedColor);
    Run("move 50 50");
    ui->Layout();
    EXPECT_EQ(image->tint, Color::White());
    Run("up 50 50");
}

TEST_F(PointerTest, ButtonThatStopsBeingUsableBeforeTheReleaseDoesNotClick) {
    struct Case {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"not interactable", [&] { buttonComponent->interactable = false; }},
        {"deactivated", [&] { button->SetActive(false); }},
        {"component disabled", [&] { buttonComponent->SetEnabled(false); }},
        {"destroyed", [&] { engine.DestroyImmediate(button); }},
    };
    Ref<GameObject> alive(button);
    for (const Case& c : cases) {
        Run("down 150 150");
        c.change();
        Run("up 150 150");
        EXPECT_TRUE(clicks.empty()) << c.name;
        if (!alive) break;  // the last case
        buttonComponent->interactable = true;
        button->SetActive(true);
        buttonComponent->SetEnabled(true);
    }
}

TEST_F(PointerTest, ButtonThatIsNotInteractableTakesThePressAndGreysOut) {
    buttonComponent->interactable = false;
    bool panelClicked = false;
    panel->AddComponent<Button>()->onClick += [&] { panelClicked = true; };
    Run("tap 150 150");
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(panelClicked);  // the press stays with the top element
    ui->Layout();
    EXPECT_EQ(button->GetComponent<Image>()->tint, buttonComponent->disabledColor);
}

TEST_F(PointerTest, FrameStepClicksAndConsumesTheEdges) {
    PointerState s;
    s.position = {150, 150};
    s.pressed = s.held = true;
    ui->SetPointer(s);
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);  // the press is not seen twice; still held
    s.pressed = s.held = false;
    s.released = true;
    ui->SetPointer(s);
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(clicks.size(), 1u);
}

// A scroll view 500 high over a list of ten rows of 100 with spacing 10, each row a button.
class ScrollTest : public UiTest {
protected:
    ScrollTest() {
        GameObject* view = At("view", nullptr, {100, 100}, {400, 500});
        view->AddComponent<Image>();
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* content = Element("content", view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
        auto* group = content->AddComponent<VerticalLayoutGroup>();
        group->spacing = 10;
        group->fitContent = true;
        scroll->content = content->GetComponent<RectTransform>();
        for (int i = 0; i < 10; ++i) {
            GameObject* row = Element("row" + std::to_string(i), content, {{0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 100}, {0, 0}});
            row->AddComponent<Image>();
            row->AddComponent<Button>()->onClick += [this, i] { clicked.push_back(i); };
        }
        ui->Layout();
    }
    void Frame(bool pressed, bool released, Vector2 at) {
        ui->ProcessPointer({at, pressed, released, !released});
        ui->Layout();
    }
    float ContentTop() { return scroll->content->ScreenRect().max.y; }

    ScrollRect* scroll = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollTest, DragScrollsWithinTheContentAndCancelsTheClick) {
    EXPECT_NEAR(ContentTop(), 600, 1e-3f);
    Frame(true, false, {300, 550});  // on row 0
    Frame(false, false, {300, 750});
    EXPECT_NEAR(ContentTop(), 800, 1e-3f);
    Frame(false, false, {300, 5000});  // far past the end: 1090 of content in a 500 view
    EXPECT_NEAR(ContentTop(), 600 + 590, 1e-3f);
    Frame(false, true, {300, 5000});
    EXPECT_TRUE(clicked.empty());
    Frame(true, false, {300, 300});
    Frame(false, false, {300, -5000});
    EXPECT_NEAR(ContentTop(), 600, 1e-3f);  // back at the top, never beyond
    Frame(false, true, {300, -5000});
}

TEST_F(ScrollTest, SmallMovementStillClicksAndScrolledRowsAreHitWhereTheyAre) {
    Frame(true, false, {300, 550});
    Frame(false, false, {303, 553});  // under the drag threshold
    Frame(false, true, {303, 553});
    EXPECT_EQ(clicked, (std::vector<int>{0}));
    scroll->Scroll({0, 220});  // two rows up: row 2 is now at the top
    ui->Layout();
    Frame(true, true, {300, 550});
    EXPECT_EQ(clicked, (std::vector<int>{0, 2}));
    // Rows scrolled out of the view cannot be pressed through the mask.
    EXPECT_EQ(ui->HitTest({300, 620}), nullptr);
}

}  // namespace
