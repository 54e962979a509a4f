/*
 * Checks raycasts, sphere overlaps and the naming of layers. Each query test runs twice over the
 * same row of colliders, once before any step and once after one, and must give the same answers
 * both times. Several tests then move or reshape a collider without stepping, since a query has to
 * see it as it is at that moment.
 */
#include "engine/physics/physics_test_context.h"

#include <gtest/gtest.h>

using namespace physics_test;

namespace {

// A row of things along +x from the origin: a trigger, a box (layer 0), a sphere (layer 1) and a
// mover (layer 2). Queries are asked before the first step (everything fresh) or after it (grid).
class QueriesTest : public ::testing::TestWithParam<bool>, public PhysicsTestContext {
protected:
    // Along the x axis the zone covers 1.5 to 2.5, the crate 3.5 to 4.5 and the ball 6 to 8. The
    // skeleton begins at 9.5; its feet are at y = -1 so that its middle is on the ray.
    void SetUp() override {
        CreateSphere("Zone", {2, 0, 0}, 0.5f, true, 0);
        CreateBox("Crate", {4, 0, 0}, {1, 1, 1}, false, 0);
        CreateSphere("Ball", {7, 0, 0}, 1, false, 1);
        CreateMover("Skeleton", {10, -1, 0}, 2);
        if (GetParam()) Step();
    }
    // Casts along +x and returns the name of the nearest hit, or "none". Triggers are left out
    // unless asked for.
    std::string FirstHit(uint32_t mask, QueryTriggers triggers = QueryTriggers::Ignore, Vector3 origin = {0, 0, 0},
                         float maxDistance = PhysicsWorld::kInfinity) {
        RaycastHit hit;
        if (!world->Raycast(origin, {1, 0, 0}, hit, maxDistance, mask, triggers)) return "none";
        return hit.collider->gameObject().name;
    }
};

TEST_P(QueriesTest, RayFindsTheNearestHitOnTheMaskedLayers) {
    EXPECT_EQ(FirstHit(kAllLayers), "Crate");
    EXPECT_EQ(FirstHit(1u << 1), "Ball");
    EXPECT_EQ(FirstHit(1u << 2), "Skeleton");
    EXPECT_EQ(FirstHit((1u << 1) | (1u << 2)), "Ball");
    EXPECT_EQ(FirstHit(0), "none");
    EXPECT_EQ(FirstHit(kAllLayers, QueryTriggers::Collide), "Zone");
    // The crate's face is at 3.5, so a limit of 3.4 ends the ray just before it.
    EXPECT_EQ(FirstHit(kAllLayers, QueryTriggers::Ignore, {0, 0, 0}, 3.4f), "none");
    EXPECT_EQ(FirstHit(kAllLayers, QueryTriggers::Ignore, {4, 0, 0}), "Ball") << "the crate holding the origin is skipped";
}

TEST_P(QueriesTest, RayHitTellsPointNormalAndDistance) {
    RaycastHit hit;
    // The direction has length 2 on purpose. The distance must still come out in metres: from y =
    // 5 to the crate's top at 0.5 is 4.5.
    ASSERT_TRUE(world->Raycast({4, 5, 0}, {0, -2, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Crate");
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_TRUE(Approximately(hit.point, {4, 0.5f, 0}));
    EXPECT_TRUE(Approximately(hit.normal, {0, 1, 0}));
}

TEST_P(QueriesTest, MoverFoundWhereItWalkedToBeforeTheNextStep) {
    auto* skeleton = engine.Find("Skeleton")->GetComponent<CharacterController>();
    // No step follows, so the queries below must find the skeleton at z = 20 and no longer on the
    // row.
    skeleton->Move({0, 0, 20});
    EXPECT_EQ(FirstHit(1u << 2), "none");
    RaycastHit hit;
    EXPECT_TRUE(world->Raycast({10, 0, 10}, {0, 0, 1}, hit, 100, 1u << 2));
}

TEST_P(QueriesTest, ColliderMovedByItsTransformIsFoundWhereItIsAtOnce) {
    // Far past the grid's margin: the ball itself, then the crate through a new parent moved.
    engine.Find("Ball")->transform().SetPosition({7, 0, 30});
    GameObject* carrier = engine.CreateGameObject("Carrier");
    engine.Find("Crate")->transform().SetParent(&carrier->transform());
    carrier->transform().SetLocalPosition({0, 0, -30});
    RaycastHit hit;
    EXPECT_EQ(FirstHit(kAllLayers), "Skeleton") << "neither is on the ray any more";
    ASSERT_TRUE(world->Raycast({7, 0, 20}, {0, 0, 1}, hit, 100, 1u << 1));
    EXPECT_EQ(hit.collider->gameObject().name, "Ball");
    EXPECT_EQ(world->OverlapSphere({4, 0, -30}, 1).size(), 1u);
    // Moved again after a query saw it: found at its newest place too.
    carrier->transform().SetLocalPosition({0, 0, 30});
    // The first overlap query may not leave the crate's earlier place behind: the old spot must be
    // empty and the new one must hold it exactly once.
    EXPECT_EQ(world->OverlapSphere({4, 0, -30}, 1).size(), 0u);
    EXPECT_EQ(world->OverlapSphere({4, 0, 30}, 1).size(), 1u);
}

TEST_P(QueriesTest, ColliderReshapedInPlaceIsSeenAsItIsNow) {
    // The ball (radius 1 at x = 7) changes its fields but not its transform; the probes are tiny.
    auto* ball = engine.Find("Ball")->GetComponent<SphereCollider>();
    // The mask leaves only the ball's layer, so a count of one means that the ball was hit.
    auto touches = [&](float x) { return world->OverlapSphere({x, 0, 0}, 0.05f, 1u << 1).size() == 1; };
    // The ball ends at x = 8 and the probe starts at 8.05. With a radius of 1.2 the ball reaches
    // 8.2 and covers it.
    EXPECT_FALSE(touches(8.1f));
    ball->radius = 1.2f;
    EXPECT_TRUE(touches(8.1f)) << "grown";
    ball->radius = 1;
    // The ball now spans 5.8 to 7.8, so it misses the probe at 7.9, which it covered before, and
    // meets the one at 5.9, which it did not.
    ball->center = {-0.2f, 0, 0};
    EXPECT_FALSE(touches(7.9f)) << "its centre moved away";
    EXPECT_TRUE(touches(5.9f)) << "its centre moved closer";
}

TEST_P(QueriesTest, OverlapSphereListsWhatIsInReachInHierarchyOrder) {
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->gameObject().name);
        return out;
    };
    // The sphere covers x = 4.3 to 6.7, which cuts into the crate's end at 4.5 and the ball's
    // start at 6.
    EXPECT_EQ(names(world->OverlapSphere({5.5f, 0, 0}, 1.2f)), (std::vector<std::string>{"Crate", "Ball"}));
    EXPECT_EQ(names(world->OverlapSphere({5.5f, 0, 0}, 1.2f, 1u << 1)), (std::vector<std::string>{"Ball"}));
    EXPECT_EQ(names(world->OverlapSphere({2, 0, 0}, 0.1f)), std::vector<std::string>{});
    EXPECT_EQ(names(world->OverlapSphere({2, 0, 0}, 0.1f, kAllLayers, QueryTriggers::Collide)),
              (std::vector<std::string>{"Zone"}));
    EXPECT_EQ(names(world->OverlapSphere({0, 0, 0}, 100)), (std::vector<std::string>{"Crate", "Ball", "Skeleton"}));
}

INSTANTIATE_TEST_SUITE_P(Timing, QueriesTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "AfterStep" : "BeforeAnyStep"; });

TEST(LayerMaskTest, NamesComeFromTheWorldsSettings) {
    PhysicsSettings s;
    s.layerNames[3] = "Zone";
    s.layerNames[5] = "Ground";
    // The LayerMask functions are static and take no world, so creating this context is what makes
    // the names above known to them.
    PhysicsTestContext ctx(s);
    EXPECT_EQ(LayerMask::NameToLayer("Zone"), 3);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(LayerMask::LayerToName(5), "Ground");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // An unknown name adds no bit: its layer of -1 must not be used as a shift. The result is 8 +
    // 32 = 40.
    EXPECT_EQ(LayerMask::GetMask({"Zone", "Ground", "Nowhere"}), (1u << 3) | (1u << 5));
}

}  // namespace
