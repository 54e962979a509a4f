/*
 * Feeds SolvePlanes a wanted move and hand-made planes, then checks the move it allows. Plane
 * builds each obstacle from a rough normal and a gap, and the solver reports back through `pushed`
 * in the same list. The third argument is a distance the solver keeps free in front of a plane;
 * tests that pass 0 expect the gap to be used up exactly.
 */
#include "engine/physics/mover_solver.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

const float kGround = std::cos(45 * kDeg2Rad);

// Normalizes first, so tests can write slopes as simple ratios while `separation` stays a distance
// along a unit normal.
CollisionPlane Plane(Vector3 n, float separation) {
    n = Normalized(n);
    return {n, separation, PushDirection(n, kGround)};
}

TEST(MoverSolverTest, NothingInTheWayKeepsTheWholeMove) {
    std::vector<CollisionPlane> planes{Plane({-1, 0, 0}, 5)};
    EXPECT_TRUE(Approximately(SolvePlanes({1, 0, 1}, planes, 0.02f), {1, 0, 1}));
    EXPECT_EQ(planes[0].pushed, 0);
}

TEST(MoverSolverTest, WallTakesOnlyThePartIntoIt) {
    std::vector<CollisionPlane> planes{Plane({-1, 0, 0}, 0.5f)};
    Vector3 m = SolvePlanes({1, 0, 1}, planes, 0.02f);
    // The gap of 0.5 less the 0.02 margin leaves 0.48 along x; z runs along the wall and is kept
    // whole.
    EXPECT_TRUE(Approximately(m, {0.48f, 0, 1}));
    EXPECT_GT(planes[0].pushed, 0);
}

TEST(MoverSolverTest, CornerStopsBothWays) {
    std::vector<CollisionPlane> planes{Plane({-1, 0, 0}, 0.1f), Plane({0, 0, -1}, 0.2f)};
    EXPECT_TRUE(Approximately(SolvePlanes({1, 0, 1}, planes, 0), {0.1f, 0, 0.2f}));
}

TEST(MoverSolverTest, OverlapIsPushedOut) {
    std::vector<CollisionPlane> planes{Plane({0, 1, 0}, -0.3f)};
    // Even a zero move is corrected: 0.3 out of the overlap plus the 0.02 margin.
    EXPECT_TRUE(Approximately(SolvePlanes({0, 0, 0}, planes, 0.02f), {0, 0.32f, 0}));
}

TEST(MoverSolverTest, WalkableSlopeLiftsWithoutSlowing) {
    std::vector<CollisionPlane> planes{Plane({-0.5f, 1, 0}, 0)};  // about 27 degrees, facing the walker
    Vector3 m = SolvePlanes({1, 0, 0}, planes, 0);
    EXPECT_FLOAT_EQ(m.x, 1);
    // The surface satisfies y = 0.5x, so a full step of 1 along x must rise by 0.5.
    EXPECT_NEAR(m.y, 0.5f, 1e-5f);
}

TEST(MoverSolverTest, SteepSlopeNeitherLiftsNorLetsThrough) {
    std::vector<CollisionPlane> planes{Plane({-2, 1, 0}, 0)};  // about 63 degrees
    Vector3 m = SolvePlanes({1, 0, 0}, planes, 0);
    EXPECT_NEAR(m.x, 0, 1e-5f);
    EXPECT_NEAR(m.y, 0, 1e-5f);
}

TEST(MoverSolverTest, FallingIntoASteepValleyStillEndsOutsideBothSides) {
    // Two steep slopes facing each other both push only sideways, against each other: the solver
    // must fall back to the normals rather than leave the mover inside one of them.
    std::vector<CollisionPlane> planes{Plane({-2, 1, 0}, 0.05f), Plane({2, 1, 0}, 0.05f)};
    Vector3 m = SolvePlanes({0, -1, 0}, planes, 0);
    // The sum is the gap left after the move. Unsolved, the fall would end about 0.4 deep in both
    // slopes (0.05 - 0.447).
    for (const CollisionPlane& p : planes) EXPECT_GE(p.separation + Dot(p.normal, m), -1e-3f);
}

}  // namespace
