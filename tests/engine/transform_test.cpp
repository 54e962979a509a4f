/*
 * Checks the world values a Transform caches against the same values recomputed from local ones up
 * the parent chain. The fixture builds the chain a / b / c with d apart, and the tests change
 * something above c, then look at c. Reading fills the caches, so a read before each change is
 * what lets a missed invalidation show as a stale value.
 */
#include "engine/core/game_object.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

// The world values as composing the parent chain gives them, with nothing cached.
Matrix4 ComposedMatrix(const Transform& t) {
    // Parent times local, recursively up to the root, where the local matrix is already the world
    // matrix.
    Matrix4 local = TRS(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? ComposedMatrix(*t.parent()) * local : local;
}
// Multiplies rotations only, so scale in the chain has no influence on the result.
Quaternion ComposedRotation(const Transform& t) {
    return t.parent() ? ComposedRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

class TransformCacheTest : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in declaration order, and the references
    // below are obtained from it.
    Engine engine{testing_support::FixtureSettings()};
    // a / b / c, and d beside a until a case moves it.
    Transform& a = engine.CreateGameObject("a")->transform();
    Transform& b = engine.CreateGameObject("b", &a)->transform();
    Transform& c = engine.CreateGameObject("c", &b)->transform();
    Transform& d = engine.CreateGameObject("d")->transform();

    void SetUp() override {
        a.SetLocalPosition({1, 2, 3});
        b.SetLocalRotation(Euler(0, 40, 0));
        // With this scale, c's local offset (0, 1, 4) becomes (0, 1, 8) before b's turn applies.
        b.SetLocalScale({2, 1, 2});
        c.SetLocalPosition({0, 1, 4});
        d.SetLocalPosition({-5, 0, 0});
        d.SetLocalRotation(Euler(30, 0, 0));
    }
    // Every cached value of c (the pose first, so the others are cached from a pose-only read too).
    void ExpectFresh(const char* what) {
        const WorldPose& pose = c.pose();
        EXPECT_TRUE(Approximately(pose.position, c.position(), 1e-4f)) << what;
        // Exact equality, unlike the position check: the cached matrix must match the composed one
        // to the last bit.
        EXPECT_EQ(c.localToWorldMatrix(), ComposedMatrix(c)) << what;
        EXPECT_EQ(c.worldToLocalMatrix(), glm::inverse(ComposedMatrix(c))) << what;
        EXPECT_EQ(c.rotation(), ComposedRotation(c)) << what;
        EXPECT_TRUE(Approximately(c.lossyScale(), pose.scale, 1e-6f)) << what;
        // The middle level is checked too, and this read leaves b cached before the next change.
        EXPECT_EQ(b.localToWorldMatrix(), ComposedMatrix(b)) << what;
    }
};

TEST_F(TransformCacheTest, WorldValuesFollowEveryChangeAboveThem) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The lambdas run later, in this order and on the same objects, so a case starts from where
    // the previous one ended. Moving d matters only because b was put under it just before.
    const Case cases[] = {
        {"the root moved", [&] { a.SetLocalPosition({4, 0, 0}); }},
        {"the middle turned", [&] { b.SetLocalRotation(Euler(10, 0, 20)); }},
        {"the root scaled twice", [&] {
             a.SetLocalScale({3, 3, 3});
             // No read comes between the two changes, so the second reaches a chain already out of
             // date.
             a.SetLocalScale({0.5f, 1, 1});
         }},
        {"c itself by world position", [&] { c.SetPosition({7, 7, 7}); }},
        {"the middle under a turned new parent", [&] { b.SetParent(&d, false); }},
        {"the new parent moved", [&] { d.SetLocalPosition({0, -3, 9}); }},
        {"the middle back under the root, kept in place", [&] { b.SetParent(&a); }},
        {"a middle read, then the root moved", [&] {
             (void)b.rotation();
             a.SetLocalRotation(Euler(0, 0, 45));
         }},
    };
    ExpectFresh("at first");
    for (const Case& k : cases) {
        k.change();
        ExpectFresh(k.what);
    }
}

TEST_F(TransformCacheTest, VersionChangesWithTheWorldPoseOnly) {
    (void)c.pose();
    // Versions are compared only for being equal or different; how far one advances is left open.
    uint32_t seen = c.version();
    b.SetLocalPosition(b.localPosition());
    EXPECT_EQ(c.version(), seen) << "the same value changes nothing";
    d.SetLocalPosition({9, 9, 9});
    EXPECT_EQ(c.version(), seen) << "nor does a transform beside it";
    a.SetLocalPosition({0, 0, 1});
    EXPECT_NE(c.version(), seen);
    (void)c.pose();
    // Reads and records again, so the change of parent is judged apart from the move of a.
    seen = c.version();
    c.SetParent(&d);
    EXPECT_NE(c.version(), seen) << "a new parent";
}

}  // namespace
