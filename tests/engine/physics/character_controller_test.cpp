/*
 * Checks how CharacterController::Move resolves against floors, walls, ledges, ramps, other
 * movers, triggers and layers. The PhysicsTestContext base gives each fixture test its own engine
 * and physics world; the test places colliders, moves a hero and reads back its feet position,
 * collision flags and grounded state. Apart from the not-a-number test, nothing here steps the
 * world, so the expected results must come from Move alone, against colliders just created. Walk
 * splits a path into short moves with falls between them, while a single Move covers one long
 * sweep.
 */
#include "engine/physics/physics_test_context.h"

#include <gtest/gtest.h>

using namespace physics_test;

namespace {

class MoverTest : public ::testing::Test, public PhysicsTestContext {
protected:
    Vector3 Feet(const CharacterController& m) const { return m.transform().position(); }

    // A ramp whose top face rises at `degrees` from the floor, starting at x = 1.
    void CreateRamp(float degrees) {
        float a = degrees * kDeg2Rad;
        Vector3 along(std::cos(a), std::sin(a), 0), up(-std::sin(a), std::cos(a), 0);
        // The box centre lies half its length up the slope and half its thickness under the top
        // face, which puts the lower edge of that face at (1, 0). For 30 degrees the centre is
        // about (5.58, 2.07).
        GameObject* ramp = CreateBox("Ramp", Vector3(1, 0, 0) + along * 5.0f - up * 0.5f, {10, 1, 10});
        ramp->transform().SetRotation(Euler(0, 0, degrees));
    }
};

TEST_F(MoverTest, FallsOntoTheFloorAndReportsGround) {
    CreateFloor();
    CharacterController* hero = CreateMover("Hero", {0, 0.5f, 0});
    uint32_t flags = hero->Move({0, -1, 0});
    EXPECT_TRUE(flags & CollisionFlags::Below);
    EXPECT_TRUE(hero->isGrounded());
    EXPECT_NEAR(Feet(*hero).y, hero->skinWidth, 1e-3f) << "rests a skin above the floor";
    hero->Move({0, 0, 0});
    EXPECT_TRUE(hero->isGrounded()) << "standing still is still standing";
    hero->Move({0, 1, 0});
    EXPECT_FALSE(hero->isGrounded());
}

TEST_F(MoverTest, SlidesAlongAWallItRunsInto) {
    CreateFloor();
    CreateBox("Wall", {2, 1, 0}, {1, 2, 20});
    CharacterController* hero = CreateMover("Hero", {0, 0, 0});
    Walk(*hero, {3, 0, 3});
    Vector3 p = Feet(*hero);
    // The wall is 1 m thick around x = 2, so its near face is at 1.5; the mover's centre stays a
    // radius and a skin short of that.
    EXPECT_NEAR(p.x, 1.5f - 0.5f - hero->skinWidth, 2e-3f) << "stopped at the wall's face";
    EXPECT_NEAR(p.z, 3.0f, 1e-3f) << "kept all of the move along the wall";
    EXPECT_TRUE(hero->isGrounded());
}

TEST_F(MoverTest, StopsInACorner) {
    CreateFloor();
    CreateBox("WallX", {2, 1, 0}, {1, 2, 20});
    CreateBox("WallZ", {0, 1, 2}, {20, 2, 1});
    CharacterController* hero = CreateMover("Hero", {0, 0, 0});
    Walk(*hero, {3, 0, 3});
    Vector3 p = Feet(*hero);
    // The same sum as for a single wall, 1.5 - 0.5 less a skin of about 0.02, now holding on both
    // axes at once.
    EXPECT_NEAR(p.x, 0.98f, 2e-3f);
    EXPECT_NEAR(p.z, 0.98f, 2e-3f);
}

// The heights given below bracket the climbing limit: 0.28 m must still be climbed and 0.4 m must
// not.
struct LedgeCase {
    const char* name;
    float height;
    bool climbs;
};

class LedgeTest : public MoverTest, public ::testing::WithParamInterface<LedgeCase> {};

TEST_P(LedgeTest, StepsUpLowLedgesAndStopsAtHighOnes) {
    CreateFloor();
    float h = GetParam().height;
    CreateBox("Ledge", {4, h * 0.5f, 0}, {4, h, 4});
    CharacterController* hero = CreateMover("Hero", {0, 0, 0});
    // Settles the hero on the floor first, so that the walk starts grounded and the ledge is met
    // from standing.
    hero->Move({0, -0.1f, 0});
    ASSERT_TRUE(hero->isGrounded());
    // The ledge spans x = 2 to 6, so a climber ends 1 m past its face, well on top of it.
    Walk(*hero, {3, 0, 0});
    Vector3 p = Feet(*hero);
    if (GetParam().climbs) {
        EXPECT_NEAR(p.x, 3.0f, 1e-3f);
        EXPECT_NEAR(p.y, h + hero->skinWidth, 2e-3f) << "standing on the ledge";
    } else {
        // A blocked mover stands a radius and a skin before the face, near 1.48, just inside this
        // bound of 1.51.
        EXPECT_LT(p.x, 2.0f - 0.49f) << "stopped at its face";
        EXPECT_NEAR(p.y, hero->skinWidth, 2e-3f);
    }
    EXPECT_TRUE(hero->isGrounded());
}

INSTANTIATE_TEST_SUITE_P(Heights, LedgeTest,
                         ::testing::Values(LedgeCase{"Kerb", 0.1f, true}, LedgeCase{"Step", 0.28f, true},
                                           LedgeCase{"Wall", 0.4f, false}, LedgeCase{"Crate", 1.0f, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(MoverTest, ClimbsWalkableSlopesButNotSteepOnes) {
    CreateFloor();
    CreateRamp(30);
    CharacterController* hero = CreateMover("Hero", {0, 0, 0});
    Walk(*hero, {4, 0, 0});
    // The ramp's surface at x = 4 is 3 * tan(30), about 1.73 m up, so 1 m proves a real climb with
    // room to spare.
    EXPECT_GT(Feet(*hero).y, 1.0f);
    EXPECT_NEAR(Feet(*hero).x, 4.0f, 0.05f) << "walkable ground holds the mover up without slowing it";
    EXPECT_TRUE(hero->isGrounded());
}

TEST_F(MoverTest, SteepSlopeIsAWall) {
    CreateFloor();
    CreateRamp(60);
    CharacterController* hero = CreateMover("Hero", {0, 0, 0});
    Walk(*hero, {4, 0, 0});
    // Had the hero climbed to x = 4 its feet would be above 5 m; these bounds keep it at the foot
    // of the ramp.
    EXPECT_LT(Feet(*hero).y, 0.3f);
    EXPECT_LT(Feet(*hero).x, 1.0f);
}

TEST_F(MoverTest, WalkingOffALedgeLeavesTheGround) {
    CreateBox("Platform", {0, -0.5f, 0}, {2, 1, 2});
    CharacterController* hero = CreateMover("Hero", {0, 0, 0});
    hero->Move({0, -0.1f, 0});
    ASSERT_TRUE(hero->isGrounded());
    // The platform ends at x = 1 and there is no floor, so at x = 3 nothing is left below to stand
    // on.
    hero->Move({3, 0, 0});
    EXPECT_FALSE(hero->isGrounded());
}

TEST_F(MoverTest, MoversBlockEachOther) {
    CharacterController* hero = CreateMover("Hero", {0, 0, 0});
    CreateMover("Skeleton", {2, 0, 0});
    hero->Move({3, 0, 0});
    // Two radii of 0.5 keep the centres 1 m apart, which stops the hero at 2 - 1 less its skin.
    EXPECT_NEAR(Feet(*hero).x, 1.0f - hero->skinWidth, 2e-3f);
}

TEST_F(MoverTest, SwitchedOffMoverNeitherMovesNorBlocks) {
    CharacterController* hero = CreateMover("Hero", {0, 0, 0});
    CharacterController* skeleton = CreateMover("Skeleton", {2, 0, 0});
    skeleton->SetEnabled(false);
    EXPECT_EQ(skeleton->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(Feet(*skeleton).x, 2.0f);
    hero->Move({3, 0, 0});
    EXPECT_FLOAT_EQ(Feet(*hero).x, 3.0f);
    skeleton->SetEnabled(true);
    hero->Move({-3, 0, 0});
    // At x = 3 the hero's side exactly touches the skeleton's, with no skin between. Moving
    // straight at it must end a skin farther out, not stay at 3.
    EXPECT_NEAR(Feet(*hero).x, 2.0f + 1.0f + hero->skinWidth, 2e-3f) << "blocks again once on";
}

TEST_F(MoverTest, LayersThatDoNotTouchPassThrough) {
    PhysicsSettings s;
    s.collisionMasks.fill(0);  // layer 1 touches only layer 1
    s.collisionMasks[1] = 1u << 1;
    // The masks reach the world through its constructor, so this test needs a context of its own;
    // whatever it places must be created through ctx, not the fixture.
    PhysicsTestContext ctx(s);
    ctx.CreateBox("Ghostwall", {2, 1, 0}, {1, 2, 10}, false, 0);
    ctx.CreateBox("Wall", {5, 1, 0}, {1, 2, 10}, false, 1);
    CharacterController* hero = ctx.CreateMover("Hero", {0, 0, 0}, 1);
    hero->Move({6, 0, 0});
    EXPECT_NEAR(hero->transform().position().x, 4.5f - 0.5f - hero->skinWidth, 2e-3f);
}

TEST_F(MoverTest, TriggersDoNotBlock) {
    CreateSphere("Zone", {2, 1, 0}, 1.5f, true);
    CharacterController* hero = CreateMover("Hero", {0, 0, 0});
    hero->Move({4, 0, 0});
    EXPECT_FLOAT_EQ(Feet(*hero).x, 4.0f);
}

TEST_F(MoverTest, ChildOfAMovedParentFollowsItsWorldPose) {
    CreateFloor();
    GameObject* location = engine.CreateGameObject("Location");
    location->transform().SetPosition({10, 0, 0});
    location->transform().SetLocalScale({2, 2, 2});
    CharacterController* hero = CreateMover("Hero", {0, 0, 0});
    hero->transform().SetParent(&location->transform(), false);
    hero->transform().SetLocalPosition({0, 0.5f, 0});
    // Local y 0.5 under a scale of 2 is world y 1, so a fall of 2 m is enough to reach the floor.
    hero->Move({0, -2, 0});
    // Scaled twice: 4 m tall, feet a skin above the floor.
    EXPECT_NEAR(hero->transform().position().y, hero->skinWidth, 1e-3f);
    EXPECT_NEAR(hero->transform().position().x, 10.0f, 1e-4f);
}

TEST_F(MoverTest, NumbersThatAreNotNumbersChangeNothing) {
    CreateFloor();
    GameObject* lost = CreateSphere("Lost", {0, 0, 0}, 1, true);
    lost->transform().SetLocalPosition({std::nanf(""), 0, 0});
    CharacterController* hero = CreateMover("Hero", {0, 0, 0});
    Step();
    hero->Move({std::nanf(""), 0, 0});
    // This is a finite number, but its square is beyond the range of a float, so a length computed
    // from it overflows to infinity.
    hero->Move({1e30f, 0, 0});
    EXPECT_TRUE(std::isfinite(Feet(*hero).x));
    RaycastHit hit;
    EXPECT_FALSE(world->Raycast({0, 5, 0}, {std::nanf(""), -1, 0}, hit));
    EXPECT_TRUE(world->OverlapSphere({std::nanf(""), 0, 0}, 1).empty());
    // Nothing is compared after this step; it shows that the world still runs after the bad input.
    Step();
}

// A plain test without the fixture, because PhysicsTestContext adds a PhysicsWorld to its engine.
// With no world to sweep in, Move applies the whole delta exactly and finds no ground.
TEST(MoverWithoutWorldTest, MovesFreely) {
    Engine engine{testing_support::FixtureSettings()};
    GameObject* go = engine.CreateGameObject("Hero");
    auto* hero = go->AddComponent<CharacterController>();
    hero->Move({1, 2, 3});
    EXPECT_EQ(go->transform().position(), Vector3(1, 2, 3));
    EXPECT_FALSE(hero->isGrounded());
}

}  // namespace
