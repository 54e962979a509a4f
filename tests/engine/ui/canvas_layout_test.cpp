/*
 * Checks where canvas elements land in screen pixels: the scale factor, anchors and pivots,
 * transformed parents, world anchors and vertical stacking. Most tests place an element by a box
 * in canvas units and compare its screen rectangle, whose y grows upwards from the bottom of the
 * screen. Unless a test sets another size, the screen is 1080x1920 at scale 1, so canvas units and
 * pixels agree. Tests that read nodes or the element list call Layout first, because those reflect
 * the last layout.
 */
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/world_anchor.h"
#include "ui_test_support.h"

#include <cmath>

using namespace ui_testing;

namespace {

// A match of 0 follows the width, 1 the height, and values between blend the two ratios.
struct ScalerCase {
    Vector2 screen;
    float match;
    float scale;
    friend void PrintTo(const ScalerCase& c, std::ostream* os) { *os << c.screen.x << "x" << c.screen.y << " match " << c.match; }
};

class ScalerTest : public ::testing::TestWithParam<ScalerCase> {};

// The blend is widthRatio^(1 - match) * heightRatio^match. For 1080x2400 at 0.5 the ratios are 1
// and 1.25, so the scale is sqrt(1.25) = 1.118, where a plain average would give 1.125. A zero
// screen has no logarithm to take and must give 1.
TEST_P(ScalerTest, ScaleFactorBlendsWidthAndHeightInLogSpace) {
    EXPECT_NEAR(Canvas::ScaleFor({1080, 1920}, GetParam().match, GetParam().screen), GetParam().scale, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScalerTest,
                         ::testing::Values(ScalerCase{{1080, 1920}, 0.5f, 1.0f},      // the reference itself
                                           ScalerCase{{540, 960}, 0.0f, 0.5f},        // same shape, half size
                                           ScalerCase{{540, 960}, 1.0f, 0.5f},
                                           ScalerCase{{1080, 2400}, 0.0f, 1.0f},      // taller phone, match width
                                           ScalerCase{{1080, 2400}, 1.0f, 1.25f},     // match height
                                           ScalerCase{{1080, 2400}, 0.5f, 1.118034f}, // geometric mean
                                           ScalerCase{{2160, 1920}, 0.5f, 1.414214f},
                                           ScalerCase{{0, 0}, 0.5f, 1.0f}));          // no screen yet

// The box lists anchor min, anchor max, pivot, size delta and anchored position. For the top-right
// corner the pivot lies at (1080 - 20, 1920 - 30) = (1060, 1890) and the 200x100 size extends down
// and left from it. Where the anchors are apart, the size is added to the distance between them:
// 1080 - 100 = 980 wide.
struct AnchorCase {
    const char* name;
    Box box;
    UiRect onReference;  // 1080x1920, canvas scale 1
    UiRect onWide;       // 810x1080 matched by height: scale 0.5625, canvas 1440x1920
    friend void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }
};

// Takes the parameter through WithParamInterface because UiTest already brings in the test base
// class.
class AnchorTest : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTest, ScreenRectOnTwoScreens) {
    const AnchorCase& c = GetParam();
    // Matching by height alone makes the 810x1080 scale 1080 / 1920 = 0.5625 and its canvas 810 /
    // 0.5625 = 1440 units wide.
    canvas->matchWidthOrHeight = 1;
    auto* rect = Element("e", nullptr, c.box)->GetComponent<RectTransform>();
    for (auto [screen, expected] : {std::pair{Vector2{1080, 1920}, c.onReference}, std::pair{Vector2{810, 1080}, c.onWide}}) {
        ui->SetScreenSize(screen);
        UiRect r = rect->ScreenRect();
        EXPECT_NEAR(r.min.x, expected.min.x, 1e-3f) << c.name << " on " << screen.x;
        EXPECT_NEAR(r.min.y, expected.min.y, 1e-3f) << c.name << " on " << screen.x;
        EXPECT_NEAR(r.max.x, expected.max.x, 1e-3f) << c.name << " on " << screen.x;
        EXPECT_NEAR(r.max.y, expected.max.y, 1e-3f) << c.name << " on " << screen.x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorTest,
    ::testing::Values(
        AnchorCase{"top-right corner", {{1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -30}},
                   {{860, 1790}, {1060, 1890}}, {{686.25f, 1006.875f}, {798.75f, 1063.125f}}},
        AnchorCase{"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200}, {0, 0}},
                   {{50, 100}, {1030, 1820}}, {{28.125f, 56.25f}, {781.875f, 1023.75f}}},
        AnchorCase{"bar along the bottom", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 40}},
                   {{0, 40}, {1080, 190}}, {{0, 22.5f}, {810, 106.875f}}},
        AnchorCase{"centre anchor, corner pivot", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {10, 20}},
                   {{550, 980}, {650, 1080}}, {{410.625f, 551.25f}, {466.875f, 607.5f}}}),
    [](const ::testing::TestParamInfo<AnchorCase>& param) {
        std::string n = param.param.name;
        // GoogleTest accepts just letters, digits and underscores in these names, so spaces and
        // hyphens are replaced. Names must still differ after that.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// An edge that sticks out decides the shift on its axis: 680 - 540 = 140 to the left, 986 - 960 =
// 26 down. The 800 wide rectangle cannot fit, so its centre moves from 300 to the screen's 270,
// while y, which fits, stays put.
TEST(UiRectTest, ShiftIntoMovesTheLeastThatFitsAndCentresWhatCannotFit) {
    const UiRect screen{{0, 0}, {540, 960}};
    struct Case {
        const char* name;
        UiRect rect;
        Vector2 shift;
    } cases[] = {
        {"inside", {{10, 10}, {290, 66}}, {0, 0}},
        {"touching every edge", {{0, 0}, {540, 960}}, {0, 0}},
        {"off the left", {{-100, 300}, {180, 356}}, {100, 0}},
        {"off the right and the top", {{400, 930}, {680, 986}}, {-140, -26}},
        {"below", {{200, -56}, {480, 0}}, {0, 56}},
        {"wider than the screen", {{-100, 10}, {700, 66}}, {-30, 0}},
    };
    for (const Case& c : cases) {
        const Vector2 s = c.rect.ShiftInto(screen);
        EXPECT_NEAR(s.x, c.shift.x, 1e-4f) << c.name;
        EXPECT_NEAR(s.y, c.shift.y, 1e-4f) << c.name;
    }
}

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, ChildAnchorsToItsParentsRectangle) {
    GameObject* parent = Element("p", nullptr, {{1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -30}});
    // The anchors span the left half of the parent, whose screen rectangle starts at x 860 and is
    // 200 wide, so this one ends at 960.
    auto* left = Element("left half", parent, {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}})->GetComponent<RectTransform>();
    UiRect r = left->ScreenRect();
    EXPECT_EQ(r.min, (Vector2{860, 1790}));
    EXPECT_EQ(r.max, (Vector2{960, 1890}));
}

TEST_F(LayoutTest, ScaleAndRotationTurnAboutThePivot) {
    GameObject* go = Element("e", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}});
    auto* rect = go->GetComponent<RectTransform>();
    // The pivot is the centre, (540, 960). Doubling 200x100 puts the left edge at 540 - 200 = 340
    // and the top at 960 + 100 = 1060.
    go->transform().SetLocalScale({2, 2, 1});
    UiRect r = rect->ScreenRect();
    EXPECT_NEAR(r.min.x, 340, 1e-3f);
    EXPECT_NEAR(r.max.y, 1060, 1e-3f);
    go->transform().SetLocalScale({1, 1, 1});
    go->transform().SetLocalRotation(Euler(0, 0, 90));
    // ScreenRect bounds the turned corners, so a quarter turn swaps width and height while the
    // pivot stays put.
    r = rect->ScreenRect();
    EXPECT_NEAR(r.width(), 100, 1e-3f);
    EXPECT_NEAR(r.height(), 200, 1e-3f);
    EXPECT_NEAR(rect->ScreenPosition().x, 540, 1e-3f);
}

TEST_F(LayoutTest, SetScreenPositionLandsThePivotUnderATransformedParent) {
    // Canvas scale 0.5, parent scale 1.5, a 30 degree turn and an off-centre pivot all lie between
    // the child and the screen. The setter has to undo the whole chain to land the pivot on the
    // given pixel.
    ui->SetScreenSize({540, 960});
    GameObject* parent = Element("p", nullptr, {{0, 1}, {0, 1}, {0, 1}, {300, 300}, {100, -100}});
    parent->transform().SetLocalScale({1.5f, 1.5f, 1});
    parent->transform().SetLocalRotation(Euler(0, 0, 30));
    auto* child = Element("c", parent, {{1, 0}, {1, 0}, {0.2f, 0.7f}, {50, 80}, {0, 0}})->GetComponent<RectTransform>();
    child->SetScreenPosition({123, 456});
    Vector2 p = child->ScreenPosition();
    EXPECT_NEAR(p.x, 123, 1e-3f);
    EXPECT_NEAR(p.y, 456, 1e-3f);
}

TEST_F(LayoutTest, WorldAnchorFollowsTheProjectionAndHidesBehindTheCamera) {
    // A stand-alone projection of 100 pixels per world unit around (540, 960), passing world z
    // through as the depth.
    ui->SetWorldToScreen([](const Vector3& w) { return Vector3{540 + 100 * w.x, 960 + 100 * w.y, w.z}; });
    GameObject* target = engine.CreateGameObject("enemy");
    target->transform().SetLocalPosition({1, 2, 5});
    GameObject* label = Element("label", nullptr, {{0, 0}, {0, 0}, {0.5f, 0}, {100, 40}, {0, 30}});
    auto* anchor = label->AddComponent<WorldAnchor>();
    anchor->target = &target->transform();
    anchor->worldOffset = {0, 1, 0};
    ui->Layout();
    UiNode n = ui->NodeOf(label->transform());
    // Node coordinates start at the element's bottom-left corner, so the (0.5, 0) pivot of a label
    // 100 wide is at (50, 0).
    Vector2 pivot = n.toScreen.Apply({50, 0});
    EXPECT_NEAR(pivot.x, 640, 1e-3f);
    EXPECT_NEAR(pivot.y, 960 + 300 + 30, 1e-3f);  // world y 3, then the anchored offset

    // The element list holds graphics, so the label needs an image before it can be seen to vanish
    // from the list.
    label->AddComponent<Image>();
    ui->Layout();
    EXPECT_EQ(ui->elements().size(), 1u);
    // Negative depth means behind the camera: the label must leave the list and stop catching the
    // pointer.
    target->transform().SetLocalPosition({1, 2, -5});
    ui->Layout();
    EXPECT_TRUE(ui->elements().empty());
    EXPECT_FALSE(ui->IsPointerOverUI(pivot + Vector2{0, 10}));
}

TEST_F(LayoutTest, VerticalGroupStacksActiveChildrenAndFitsItsHeight) {
    // Stretched along the screen's top edge with its pivot there, so the height that the group
    // sets grows downwards.
    GameObject* list = Element("list", nullptr, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->paddingTop = 5;
    group->paddingBottom = 7;
    group->fitContent = true;
    std::vector<RectTransform*> rows;
    for (float h : {100.0f, 50.0f, 30.0f, 40.0f})
        rows.push_back(Element("row", list, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, h}, {0, 0}})->GetComponent<RectTransform>());
    // A hidden row takes up neither its height nor a gap. The last row's top is then 5 + 100 + 10
    // + 50 + 10 = 175 below the list's top.
    rows[2]->gameObject().SetActive(false);
    ui->Layout();
    EXPECT_NEAR(list->GetComponent<RectTransform>()->Size().y, 5 + 100 + 10 + 50 + 10 + 40 + 7, 1e-3f);
    // Tops measured down from the list's top edge at the top of the screen.
    EXPECT_NEAR(rows[0]->ScreenRect().max.y, 1920 - 5, 1e-3f);
    EXPECT_NEAR(rows[1]->ScreenRect().max.y, 1920 - 115, 1e-3f);
    EXPECT_NEAR(rows[3]->ScreenRect().max.y, 1920 - 175, 1e-3f);
    EXPECT_NEAR(rows[3]->ScreenRect().width(), 1080, 1e-3f);  // the cross axis keeps its own anchoring
}

}  // namespace
