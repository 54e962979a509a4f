// The helper library's functions over the engine: delays, flights, counters in texts, searches,
// scene-tree helpers, interface presets and random numbers.
#include "util/my.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using Vornel::My;
using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// The least a text widget offers: an object with a text.
struct FakeText : Component {
    std::string text;
};

// The least a screen-space rectangle offers.
struct FakeRect {
    // The defaults match none of the listed presets' values, so a field that a preset leaves alone
    // can be told from one it wrote.
    Vector2 anchoredPosition{7, 7}, anchorMin{0.3f, 0.3f}, anchorMax{0.6f, 0.6f}, pivot{0.2f, 0.2f};
};

class MyEngineTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    Transform& Node(const char* name, Transform* parent = nullptr) {
        return engine.CreateGameObject(name, parent)->transform();
    }
    Engine engine;
    // Declared after the engine because members are initialised in order and this one is obtained
    // from it.
    TweenManager& tweens = TweenManager::Of(engine);
};

TEST_F(MyEngineTest, WaitCallsOnceAfterItsGameTime) {
    int calls = 0;
    My::Wait(0.5f, [&] { ++calls; });
    My::Wait(0.1f);  // without a callback
    engine.time().timeScale = 0;  // the level-up choice pauses the world
    // Two seconds' worth of frames, four times the delay, pass without any game time adding up.
    Frames(120);
    EXPECT_EQ(calls, 0);
    engine.time().timeScale = 1;
    // 29 frames are about 0.483 s, just short of 0.5 s; the thirtieth completes the delay.
    Frames(29);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(MyEngineTest, ParaMoveFollowsAMovingTargetAlongTheArc) {
    Transform& coin = Node("coin");
    Transform& counter = Node("counter");
    counter.SetPosition({10, 0, 0});
    tweens.ScaleTo(coin, 5, 1);  // stopped by the flight
    int completions = 0;
    Vector3 seenAtCompletion;
    My::ParaMove(coin, counter, 1, [&] { ++completions; seenAtCompletion = coin.position(); }, 0, 2, 0,
                 Ease::Linear);
    // Half of the 1 s flight: x is midway from 0 to 10, and the arc is at its full height of 2.
    Frames(30);
    EXPECT_TRUE(Approximately(coin.position(), Vector3(5, 2, 0), 1e-3f));
    // No frame ran between starting the scale tween and starting the flight, so a scale of one
    // means the tween never took a step.
    EXPECT_EQ(coin.localScale(), vec3::one);
    // The target moves in mid-flight, so the end point has to be read again while flying; a stored
    // one would land the coin at x = 10.
    counter.SetPosition({20, 0, 0});
    Frames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Approximately(coin.position(), Vector3(20, 0, 0)));
    EXPECT_TRUE(Approximately(seenAtCompletion, Vector3(20, 0, 0)));
}

TEST_F(MyEngineTest, ParaMoveSurvivesItsCompletionDestroyingTheObject) {
    GameObject* coin = engine.CreateGameObject("coin");
    My::ParaMove(coin->transform(), Vector3(0, 0, 3), 0.5f, [&] { engine.DestroyImmediate(coin); }, 1, 1, 0,
                 Ease::InCubic);
    // The flight takes 30 frames; the other 10 run after the callback has destroyed the coin, when
    // nothing may touch it any more.
    Frames(40);
    EXPECT_EQ(engine.Find("coin"), nullptr);
}

TEST_F(MyEngineTest, ParaMoveLocalEndsAtTheLocalPoint) {
    Transform& hero = Node("hero");
    hero.SetPosition({100, 0, 0});
    Transform& soul = Node("soul", &hero);
    soul.SetLocalPosition({0, 5, 0});
    My::ParaMoveLocal(soul, vec3::zero, 2, nullptr, 3, 3, 3, Ease::Linear);
    Frames(60);
    // Half way, y is 2.5 on the straight line from 5 to 0 plus the arc's 3, which gives 5.5; x and
    // z show the arc alone.
    EXPECT_TRUE(Approximately(soul.localPosition(), Vector3(3, 5.5f, 3), 1e-3f));
    Frames(60);
    // The local end point is zero, so in the world the soul lands exactly on its parent.
    EXPECT_TRUE(Approximately(soul.position(), Vector3(100, 0, 0)));
}

TEST_F(MyEngineTest, TextScoreCountsToTheNewValueAndReplacesARunningCount) {
    auto* label = engine.CreateGameObject("label")->AddComponent<FakeText>();
    label->text = "10";
    My::TextScore(*label, 1000, 1);
    // The count starts from the number already in the label, hence a value strictly between 10 and
    // 1000 half way.
    Frames(30);
    int halfway = std::stoi(label->text);
    EXPECT_GT(halfway, 10);
    EXPECT_LT(halfway, 1000);
    My::TextScore(*label, 0, 0.5f);  // the first count never writes its end value
    // One second outlasts the replacement's 0.5 s and also the 0.5 s the first count had left, so
    // a surviving first count would show up as 1000.
    Frames(60);
    EXPECT_EQ(label->text, "0");

    label->text = "10";
    // 10 + 990 x 0.03 = 39.7, which is written as the whole number 40.
    EXPECT_EQ(My::ScoreLerp(*label, 1000, 0.03f), "40");
    EXPECT_EQ(label->text, "40");
}

TEST_F(MyEngineTest, ClosestAndFarestKeepTheFirstOfEquals) {
    Transform& target = Node("target");
    auto at = [&](const char* name, float x) {
        Transform& t = Node(name);
        t.SetPosition({x, 0, 0});
        return &t.gameObject();
    };
    // Two pairs lie at equal distances from the target at the origin, 3 and 1, so the winner of
    // each search depends on list order.
    std::vector<GameObject*> list = {at("three", 3), at("one", 1), at("minus one", -1), at("minus three", -3)};
    int index = -1;
    EXPECT_EQ(My::Closest(target, list, index), list[1]);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(My::Closest(list, target), list[1]);
    EXPECT_EQ(My::Farest(target, list, index), list[0]);
    EXPECT_EQ(index, 0);

    std::vector<GameObject*> allHere = {at("a", 0), at("b", 0)};
    // With each distance 0 the search must still choose an object, so 0 cannot serve as a best
    // value that has to be exceeded.
    EXPECT_EQ(My::Farest(target, allHere), allHere[0]);
    // A null entry is skipped but keeps its place in the numbering, so the object after it is
    // reported as index 1.
    std::vector<Transform*> withGap = {nullptr, &list[3]->transform()};
    EXPECT_EQ(My::Closest(target, withGap, index), withGap[1]);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(My::Closest(target, std::vector<Transform*>{}, index), nullptr);
    // The earlier result of 1 is overwritten, so a caller never keeps a stale index after an empty
    // search.
    EXPECT_EQ(index, -1);
}

TEST_F(MyEngineTest, ShuffleReachesEveryOrderAndKeepsTheElements) {
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> v = {0, 1, 2};
        ++seen[My::Shuffle(v)];
    }
    // Every one of the six orders, the unchanged one too, about equally often.
    ASSERT_EQ(seen.size(), 6u);
    // 600 shuffles over six orders average 100 each with a spread of about 9, so 60 leaves ample
    // room for chance while still catching a biased shuffle.
    for (const auto& [order, count] : seen) EXPECT_GT(count, 60);

    std::array<int, 5> a = {1, 2, 3, 4, 5};
    My::Shuffle(a);
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, (std::array<int, 5>{1, 2, 3, 4, 5}));
    std::vector<int> empty, one = {9};
    EXPECT_TRUE(My::Shuffle(empty).empty());
    EXPECT_EQ(My::Shuffle(one), std::vector<int>{9});
}

TEST_F(MyEngineTest, RandomRangesAndVectors) {
    std::set<int> ints;
    for (int i = 0; i < 200; ++i) {
        ints.insert(My::Ran(2, 5));
        float f = My::Ran(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        EXPECT_NEAR(Magnitude(My::RandomVector3()), 1, 1e-4);
        EXPECT_NEAR(Magnitude(My::RandomVector3(3)), 3, 1e-3);
        EXPECT_NEAR(Magnitude(My::RandomVector2()), 1, 1e-4);
    }
    EXPECT_EQ(ints, (std::set<int>{2, 3, 4}));  // the upper bound is excluded
    EXPECT_FALSE(My::Rand(0));
    EXPECT_TRUE(My::Rand(1.01f));
}

TEST_F(MyEngineTest, InterpolateStepsTowardsTheEnd) {
    // Over a span of 10 at speed 1, a frame time of 0.1 makes a linear step of 1.
    engine.time().deltaTime = 0.1f;
    const struct {
        float target, start, end;
        bool smooth;
        float next, percent;
    } cases[] = {
        {0, 0, 10, false, 1, 0},
        {12, 0, 10, false, 1.01f, 0.001f},  // beyond the end: restarts just past the start
        {-3, 0, 10, false, 1.01f, 0.001f},  // before the start likewise
        {9.5f, 0, 10, false, 10, 1},        // clamped at the end
        {10, 0, 10, false, 10, 1},
        {0, 0, 10, true, 0.27f, 0},         // smooth: slow near the ends
        {5, 0, 10, true, 7, 0.5f},          // and twice as fast in the middle
        {10, 10, 0, false, 9, 0},           // downwards
        {4, 4, 4, false, 4, 1},             // nothing to travel
    };
    for (const auto& c : cases) {
        // Starts at a value no case expects, so a percent left unwritten fails.
        float percent = -1;
        // The percent describes the place before the step, except that reaching the end reports 1.
        // Outside the range the value restarts at 0.001 of the span: 0.01 plus the step of 1 gives
        // 1.01.
        EXPECT_NEAR(My::Interpolate(c.target, c.start, c.end, 1, c.smooth, percent), c.next, 1e-4)
            << c.target << " in " << c.start << ".." << c.end;
        EXPECT_NEAR(percent, c.percent, 1e-4);
    }
    // Each component runs on its own: x rises from 0 to 1, y falls from 10 to 9, and z is clamped
    // at 10.
    Vector3 v = My::Interpolate(Vector3(0, 10, 9.5f), Vector3(0, 10, 0), Vector3(10, 0, 10), 1, false);
    EXPECT_TRUE(Approximately(v, Vector3(1, 9, 10)));
}

TEST_F(MyEngineTest, SceneTreeHelpers) {
    Transform& root = Node("T");
    Transform& a = Node("A", &root);
    Transform& deep = Node("T", &a);
    Transform& b = Node("T", &root);
    deep.gameObject().tag = "Enemy";
    b.gameObject().SetActive(false);
    // Breadth first, root first: the root itself, then b (depth 1) before deep (depth 2).
    EXPECT_EQ(My::FindChildByName(root, "T"), &root);
    EXPECT_EQ(My::FindChildByName(a, "T"), &deep);
    EXPECT_EQ(My::FindChildByTag(root, "Enemy"), &deep);
    EXPECT_EQ(My::FindChildByName(root, "none"), nullptr);
    // Depth first, parents before children, root excluded, inactive included.
    EXPECT_EQ(My::FindChildrenByName(root, "T"), (std::vector<Transform*>{&deep, &b}));
    EXPECT_EQ(My::FindGameobject("A"), &a.gameObject());

    My::SetLayerRecursively(root.gameObject(), 5);
    EXPECT_EQ(deep.gameObject().layer, 5);
    EXPECT_TRUE(My::IsLayer(deep.gameObject(), 1 << 5));
    // These bits cover layers 0 to 4, so layer 5 lies just outside.
    EXPECT_FALSE(My::IsLayer(deep.gameObject(), 0b11111));
    deep.gameObject().layer = 31;
    // Layer 31 is the sign bit of an int mask, and the smallest int has only that bit set; a test
    // for a result above zero would miss it.
    EXPECT_TRUE(My::IsLayer(deep.gameObject(), std::numeric_limits<int>::min()));

    root.SetPosition({1, 2, 3});
    Transform& look = My::Looker("look", &root);
    EXPECT_EQ(look.parent(), &root);
    EXPECT_TRUE(Approximately(look.position(), Vector3(1, 2, 3)));

    Transform& loose = Node("loose");
    loose.SetPosition({9, 9, 9});
    loose.SetEulerAngles({0, 45, 0});
    // Parenting resets the local position and turn instead of keeping the world pose of (9, 9, 9)
    // and 45°.
    My::Parent(loose, a);
    EXPECT_EQ(loose.parent(), &a);
    EXPECT_EQ(loose.localPosition(), vec3::zero);
    EXPECT_LT(Angle(loose.localRotation(), Identity()), 0.01f);

    std::vector<GameObject*> objects = {&a.gameObject(), &b.gameObject()};
    My::SetActive(objects, false);
    EXPECT_FALSE(a.gameObject().activeSelf());
    std::vector<Transform*> transforms = {&a, &b};
    My::SetActive(transforms, true);
    EXPECT_TRUE(b.gameObject().activeSelf());
}

TEST_F(MyEngineTest, LookAtSmoothTurnsPartWayPerFrame) {
    Transform& t = Node("turret");
    engine.time().deltaTime = 0.1f;
    // The turn factor is speed times frame time, 5 x 0.1 = 0.5, so 45 of the 90 degrees are
    // covered.
    My::LookAtSmooth(t, Vector3(10, 0, 0), 5);  // half way from +z to +x
    EXPECT_NEAR(Yaw(t.rotation()), 45, 0.5);
    engine.time().deltaTime = 1;
    // Here 5 x 1 = 5 would overshoot without the clamp.
    My::LookAtSmooth(t, Vector3(10, 0, 0), 5);  // factor clamped to 1
    EXPECT_NEAR(Yaw(t.rotation()), 90, 0.01);
}

TEST(MyPresets, AnchorsAndPivots) {
    const struct {
        int preset;
        Vector2 min, max;
    } anchors[] = {
        {0, {0, 1}, {0, 1}},           {7, {0.5f, 0}, {0.5f, 0}},      {9, {0.3f, 0.3f}, {0.6f, 0.6f}},
        {12, {0.5f, 0}, {0.5f, 1}},    {14, {0, 0.5f}, {1, 0.5f}},     {16, {0, 0}, {1, 1}},
        {17, {0.3f, 0.3f}, {0.6f, 0.6f}}, {-1, {0.3f, 0.3f}, {0.6f, 0.6f}},
    };
    // Presets 9, 17 and -1 expect the struct's own anchors back, as they set none.
    for (const auto& c : anchors) {
        FakeRect r;
        My::SetAnchor(r, static_cast<Vornel::AnchorPresets>(c.preset), 4, -2);
        EXPECT_EQ(r.anchoredPosition, Vector2(4, -2)) << c.preset;  // written whatever the preset
        EXPECT_EQ(r.anchorMin, c.min) << c.preset;
        EXPECT_EQ(r.anchorMax, c.max) << c.preset;
    }
    const struct {
        int preset;
        Vector2 pivot;
    } pivots[] = {{0, {0, 1}}, {4, {0.5f, 0.5f}}, {7, {0.5f, 0}}, {8, {1, 0}}, {9, {0.2f, 0.2f}}};
    for (const auto& c : pivots) {
        FakeRect r;
        My::SetPivot(r, static_cast<Vornel::PivotPresets>(c.preset));
        EXPECT_EQ(r.pivot, c.pivot) << c.preset;
    }
}

}  // namespace
