/*
 * Checks the collision geometry against answers worked out by hand or by a slower method. The
 * closest-point routine is compared with a numeric search on random segments, while tables of
 * cases drive the overlap and ray tests, each row becoming a test of its own. Contacts are checked
 * for separation, normal and face. The last test goes through a real parent and child, to see that
 * collider fields and transforms combine into the world shapes the other tests build directly.
 */
#include "engine/physics/collider.h"
#include "engine/physics/shapes.h"
#include "engine/test_support.h"

#include <gtest/gtest.h>

#include <random>

using namespace engine;

namespace {

// The same distance by ternary search: the squared distance to a box is convex along a segment.
float SearchSegmentBox(const Vector3& a, const Vector3& d, const Vector3& h) {
    // Clamping p to the box gives the nearest box point, so a p inside the box is at distance
    // zero.
    auto f = [&](float t) {
        Vector3 p = a + d * t;
        return SqrMagnitude(p - glm::clamp(p, -h, h));
    };
    float lo = 0, hi = 1;
    // Each step keeps two thirds of the interval, so 100 steps shrink it far below what a float
    // can tell apart and the result is limited by rounding, not by the step count.
    for (int i = 0; i < 100; ++i) {
        float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        // Convexity is what makes dropping a third sound: the minimum cannot lie beyond the higher
        // probe. On a tie it lies between the two, so either third may go.
        if (f(m1) < f(m2)) {
            hi = m2;
        } else {
            lo = m1;
        }
    }
    return f(0.5f * (lo + hi));
}

TEST(ShapesTest, SegmentBoxDistanceMatchesBruteForce) {
    // The fixed seed repeats the same segments on every run with the same standard library, so the
    // case number in a failure can be found again.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-3, 3);
    for (int n = 0; n < 200; ++n) {
        // The added 0.1 keeps the box from going flat in x: its half-width there runs from 0.1 to
        // 3.1.
        Vector3 a(u(rng), u(rng), u(rng)), d(u(rng), u(rng), u(rng)), h(std::fabs(u(rng)) + 0.1f, 0.5f, 1.0f);
        float t;
        float exact = ClosestSegmentBoxLocal(a, d, h, t);
        EXPECT_NEAR(exact, SearchSegmentBox(a, d, h), 1e-4f) << "case " << n;
        // The returned t is checked apart from the distance: the point it names must lie at the
        // distance returned, which a right distance with a wrong t would fail.
        EXPECT_NEAR(SqrMagnitude(a + d * t - glm::clamp(a + d * t, -h, h)), exact, 1e-5f);
    }
}

struct OverlapCase {
    // Becomes part of the gtest name, so it must be unique within the table and hold nothing but
    // letters, digits and underscores.
    const char* name;
    WorldShape a, b;
    bool overlaps;
};

class OverlapTest : public ::testing::TestWithParam<OverlapCase> {};

// Each pair is asked in both orders, since the answer for two different kinds of shape must not
// depend on which is passed first.
TEST_P(OverlapTest, AgreesBothWays) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Overlap(c.a, c.b), c.overlaps);
    EXPECT_EQ(Overlap(c.b, c.a), c.overlaps);
}

const Quaternion kTurn45 = Euler(0, 45, 0);

INSTANTIATE_TEST_SUITE_P(
    Pairs, OverlapTest,
    ::testing::Values(
        OverlapCase{"SpheresApart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2.1f, 0, 0}, 1), false},
        OverlapCase{"SpheresTouch", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({1.9f, 0, 0}, 1), true},
        OverlapCase{"CapsuleSideMeetsSphere", WorldShape::Capsule({0, -2, 0}, {0, 2, 0}, 0.5f),
                    WorldShape::Sphere({1.4f, 1.5f, 0}, 1), true},
        OverlapCase{"CapsuleEndMissesSphere", WorldShape::Capsule({0, -2, 0}, {0, 2, 0}, 0.5f),
                    WorldShape::Sphere({0, 3.6f, 0}, 1), false},
        OverlapCase{"CrossedCapsules", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.1f),
                    WorldShape::Capsule({0, -2, 0.15f}, {0, 2, 0.15f}, 0.1f), true},
        OverlapCase{"SphereNearBoxCorner", WorldShape::Sphere({1.6f, 1.6f, 0}, 0.8f),
                    WorldShape::Box({0, 0, 0}, Identity(), {1, 1, 1}), false},
        OverlapCase{"SphereOverBoxFace", WorldShape::Sphere({0, 1.7f, 0}, 0.8f),
                    WorldShape::Box({0, 0, 0}, Identity(), {1, 1, 1}), true},
        OverlapCase{"CapsuleInsideBox", WorldShape::Capsule({0, -0.2f, 0}, {0, 0.2f, 0}, 0.1f),
                    WorldShape::Box({0, 0, 0}, Identity(), {1, 1, 1}), true},
        // A box turned 45 degrees reaches sqrt(2) along x: the axis-aligned gap closes.
        OverlapCase{"TurnedBoxReachesFurther", WorldShape::Box({0, 0, 0}, kTurn45, {1, 1, 1}),
                    WorldShape::Box({2.3f, 0, 0}, Identity(), {1, 1, 1}), true},
        OverlapCase{"BoxesApart", WorldShape::Box({0, 0, 0}, kTurn45, {1, 1, 1}),
                    WorldShape::Box({2.5f, 0, 0}, Identity(), {1, 1, 1}), false},
        // Edge against edge: only a crossed axis separates these.
        OverlapCase{"BoxesSeparatedByEdgeAxis", WorldShape::Box({0, 0, 0}, Euler(45, 0, 0), {1, 1, 1}),
                    WorldShape::Box({0, 2.0f, 1.9f}, Euler(0, 45, 0), {1, 1, 1}), false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ShapesTest, ContactWithBoxGivesGapNormalAndFace) {
    WorldShape box = WorldShape::Box({0, 0, 0}, Identity(), {1, 1, 1});
    // The centre is 1 above the top face and the radius takes 0.5 of that, leaving a gap of 0.5.
    // The normal points from the second shape towards the first.
    ShapeContact above = Contact(WorldShape::Sphere({0, 2, 0}, 0.5f), box);
    EXPECT_NEAR(above.separation, 0.5f, 1e-5f);
    EXPECT_TRUE(Approximately(above.normal, {0, 1, 0}));
    // The core reaches 0.2 into the box: out through the +x face takes 0.2 plus the radius.
    ShapeContact inside = Contact(WorldShape::Capsule({0.8f, -0.5f, 0}, {0.8f, 0.5f, 0}, 0.5f), box);
    EXPECT_NEAR(inside.separation, -0.7f, 1e-5f);
    // A core inside the box has no outside offset to take a direction from, so the normal is that
    // of the nearest way out: 0.2 through +x, against 1 through either z face.
    EXPECT_TRUE(Approximately(inside.normal, {1, 0, 0}));
    // Off the top edge: the contact normal tilts, the face under it is the flat top.
    ShapeContact edge = Contact(WorldShape::Sphere({1.3f, 1.3f, 0}, 0.5f), box);
    // From the edge at (1, 1) the centre is off by 0.3 in both x and y, which normalises to 0.7071
    // each.
    EXPECT_NEAR(edge.normal.y, std::sqrt(0.5f), 1e-4f);
    // With x and y equal the side face would fit as well, so this also pins the tie: the top wins.
    EXPECT_TRUE(Approximately(edge.face, {0, 1, 0}));
}

struct RayCase {
    const char* name;
    WorldShape shape;
    Vector3 origin, direction;
    // When false, the distance and normal of the row are placeholders and are not compared.
    bool hits;
    float distance;
    Vector3 normal;
};

class ShapeRayTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(ShapeRayTest, FindsTheFirstSurface) {
    const RayCase& c = GetParam();
    float t = -1;
    Vector3 n;
    // The direction is normalised so that t is a length in world units, comparable with the row's
    // distance and with the limit of 100.
    ASSERT_EQ(Raycast(c.shape, c.origin, Normalized(c.direction), 100, t, n), c.hits);
    if (!c.hits) return;
    EXPECT_NEAR(t, c.distance, 1e-4f);
    EXPECT_TRUE(Approximately(n, c.normal, 1e-4f));
}

// Distances run to the surface, not the core: the sphere is met at 5 - 1 = 4, the capsule's side
// at 5 - 0.5 = 4.5 and its cap, whose top is at 3.5, at 10 - 3.5 = 6.5. The turned box stands its
// long half-extent of 2 upright, so the ray meets it after 3; unturned it would take 4. A ray
// starting inside the sphere counts as a miss.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRayTest,
    ::testing::Values(
        RayCase{"Sphere", WorldShape::Sphere({5, 0, 0}, 1), {0, 0, 0}, {1, 0, 0}, true, 4, {-1, 0, 0}},
        RayCase{"SphereBehind", WorldShape::Sphere({-5, 0, 0}, 1), {0, 0, 0}, {1, 0, 0}, false, 0, {}},
        RayCase{"FromInsideSphere", WorldShape::Sphere({0, 0, 0}, 1), {0, 0, 0}, {1, 0, 0}, false, 0, {}},
        RayCase{"CapsuleSide", WorldShape::Capsule({5, -1, 0}, {5, 1, 0}, 0.5f), {0, 0.5f, 0}, {1, 0, 0}, true, 4.5f,
                {-1, 0, 0}},
        RayCase{"CapsuleCap", WorldShape::Capsule({0, 1, 0}, {0, 3, 0}, 0.5f), {0, 10, 0}, {0, -1, 0}, true, 6.5f,
                {0, 1, 0}},
        RayCase{"TurnedBox", WorldShape::Box({0, 0, 0}, Euler(0, 0, 90), {2, 1, 1}), {0, 5, 0}, {0, -1, 0}, true, 3,
                {0, 1, 0}},
        RayCase{"BoxMissed", WorldShape::Box({0, 0, 0}, Identity(), {1, 1, 1}), {0, 5, 0}, {1, 0, 0}, false, 0, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ColliderShapeTest, FollowsWorldPoseWithScale) {
    Engine engine{testing_support::FixtureSettings()};
    GameObject* parent = engine.CreateGameObject("Parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 3, 2});
    // The child's local (1, 0, 0) is scaled by the parent's 2 and lands at x = 10 + 2 = 12.
    GameObject* child = engine.CreateGameObject("Child", &parent->transform());
    child->transform().SetLocalPosition({1, 0, 0});
    auto* sphere = child->AddComponent<SphereCollider>();
    sphere->center = {0, 1, 0};
    auto* box = child->AddComponent<BoxCollider>();
    box->size = {1, 2, 3};
    auto* capsule = child->AddComponent<CapsuleCollider>();
    capsule->direction = 0;  // along x: 4 m long, radius grown by the larger of y and z scales

    WorldShape s = sphere->WorldShapeNow();
    // The collider's own centre is scaled too: 1 up becomes 3 up.
    EXPECT_TRUE(Approximately(s.a, {12, 3, 0}));
    // A sphere cannot stretch unevenly, so its radius takes the largest scale: 0.5 * 3.
    EXPECT_FLOAT_EQ(s.radius, 1.5f);
    WorldShape b = box->WorldShapeNow();
    // Half the size times the scale, axis by axis: (0.5, 1, 1.5) * (2, 3, 2) = (1, 3, 3).
    EXPECT_TRUE(Approximately(b.half, {1, 3, 3}));
    WorldShape c = capsule->WorldShapeNow();
    EXPECT_FLOAT_EQ(c.radius, 1.5f);
    // The ends a and b are the centres of the caps, so the core is the full length less a radius
    // at either end.
    EXPECT_NEAR(Distance(c.a, c.b), 4.0f - 3.0f, 1e-5f);
    // The whole core length shows up in x, with b on the positive side, so direction 0 really laid
    // it along that axis.
    EXPECT_NEAR(c.b.x - c.a.x, 1.0f, 1e-5f);
}

}  // namespace
