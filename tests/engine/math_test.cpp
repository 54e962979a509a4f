/*
 * Pins down the conventions of the engine's maths: +z is forward, yaw turns it towards +x, and
 * angles are in degrees. Rotations are built by Euler or LookRotation and judged by the vectors
 * they turn or by the angle between them, with a tolerance for float error. Scalars and projection
 * are checked on values worked out by hand.
 */
#include "engine/math/math.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(MathConventions, YawTurnsForwardTowardsRight) {
    EXPECT_TRUE(Approximately(Euler(0, 90, 0) * vec3::forward, vec3::right, 1e-5f));
    // Positive pitch looks down, as a camera tilted onto the ground.
    EXPECT_LT((Euler(30, 0, 0) * vec3::forward).y, 0.0f);
}

struct YawCase {
    Vector3 forward;
    float yaw;
};

TEST(MathConventions, YawReadBackInZeroTo360) {
    const YawCase cases[] = {{{0, 0, 1}, 0}, {{1, 0, 0}, 90}, {{0, 0, -1}, 180}, {{-1, 0, 0}, 270}, {{1, 0, 1}, 45}};
    for (const auto& c : cases) EXPECT_NEAR(Yaw(LookRotation(c.forward)), c.yaw, 1e-3f) << c.yaw;
    EXPECT_NEAR(Yaw(Euler(0, -30, 0)), 330.0f, 1e-3f);
    // Two whole turns drop out: 725 - 720 = 5.
    EXPECT_NEAR(Yaw(Euler(0, 725, 0)), 5.0f, 1e-3f);
}

TEST(MathConventions, EulerRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {30, 180, 0}};
    for (const auto& e : cases) {
        Quaternion q = Euler(e);
        Quaternion back = Euler(EulerAngles(q));
        // Compares rotations, not angle triples, as different triples can describe one rotation.
        EXPECT_LT(Angle(q, back), 1e-2f) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(MathConventions, LookRotationAndRotateTowards) {
    Quaternion q = LookRotation({0, 0, -1});
    EXPECT_TRUE(Approximately(q * vec3::forward, Vector3{0, 0, -1}, 1e-5f));
    EXPECT_TRUE(Approximately(q * vec3::up, vec3::up, 1e-5f));
    Quaternion from = Identity(), to = Euler(0, 90, 0);
    EXPECT_NEAR(Angle(from, RotateTowards(from, to, 30)), 30.0f, 1e-2f);
    EXPECT_LT(Angle(RotateTowards(from, to, 200), to), 1e-3f);  // never overshoots
    EXPECT_NEAR(Angle(Nlerp(from, to, 2.0f), to), 0.0f, 1e-3f);  // factor clamped
}

TEST(Scalars, LerpClampsMoveTowardsStops) {
    EXPECT_FLOAT_EQ(Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(MoveTowards(0, -10, 3), -3);
    EXPECT_TRUE(Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
    // Takes the short way across the wrap: 10 - 350 = -340, and a full turn more gives 20.
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_TRUE(Approximately(MoveTowards(Vector3{0, 0, 0}, Vector3{0, 0, 10}, 4), Vector3{0, 0, 4}));
}

TEST(Projection, LeftHandedPerspectiveLooksDownPlusZ) {
    Matrix4 p = Perspective(60, 1, 0.1f, 100);
    // A point 10 ahead must get a positive w; with a negative one the division below would mirror
    // x.
    Vector4 clip = p * Vector4(0, 0, 10, 1);
    EXPECT_GT(clip.w, 0);  // in front of the camera
    Vector4 right = p * Vector4(1, 0, 10, 1);
    EXPECT_GT(right.x / right.w, 0);
}

}  // namespace
