/*
 * Projects known world points through a camera and compares the result with screen positions
 * worked out by hand. The screen is 1080x1920 with its origin at the bottom left, so its centre is
 * (540, 960), and the z of a projected point is its depth along the view. Later tests go back from
 * screen to world and check which camera counts as the main one.
 */
#include "engine/render/camera.h"
#include "engine/platform/screen.h"
#include "engine/test_support.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// gtest builds a new fixture for each test, so each starts with an engine that holds no cameras;
// the main camera test relies on that.
class CameraTest : public ::testing::Test {
protected:
    // The engine owns the object; the returned pointer is good until that object is destroyed.
    Camera* MakeCamera(const Vector3& position, const Vector3& euler, const std::string& tag = "Untagged") {
        GameObject* go = engine.CreateGameObject("camera");
        go->tag = tag;
        go->transform().SetLocalPosition(position);
        go->transform().SetLocalEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
    Engine engine{testing_support::FixtureSettings()};
};

TEST_F(CameraTest, APointStraightAheadIsAtTheScreenCentreAtItsDistance) {
    Camera* cam = MakeCamera({1, 2, 3}, {0, 0, 0});
    Vector3 s = cam->WorldToScreenPoint({1, 2, 13});
    EXPECT_NEAR(s.x, 540, 1e-3);
    EXPECT_NEAR(s.y, 960, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-4);
}

TEST_F(CameraTest, RightIsRightAndUpIsUpWithTheOriginBottomLeft) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    // At depth 10 half the view is 5.77 units high and covers 960 pixels, so one unit is about 166
    // pixels and this point lands near x = 706.
    Vector3 right = cam->WorldToScreenPoint({1, 0, 10});
    Vector3 up = cam->WorldToScreenPoint({0, 1, 10});
    Vector3 downLeft = cam->WorldToScreenPoint({-1, -1, 10});
    EXPECT_GT(right.x, 540);
    EXPECT_NEAR(right.y, 960, 1e-3);
    EXPECT_GT(up.y, 960);
    EXPECT_NEAR(up.x, 540, 1e-3);
    EXPECT_LT(downLeft.x, 540);
    EXPECT_LT(downLeft.y, 960);
    // The top edge of a 60 degree view, 10 units out, is tan(30) * 10 above the axis.
    Vector3 top = cam->WorldToScreenPoint({0, std::tan(30 * kDeg2Rad) * 10, 10});
    EXPECT_NEAR(top.y, 1920, 0.05);
    // The aspect is the screen's: the right edge is the top edge's height times 1080/1920.
    Vector3 edge = cam->WorldToScreenPoint({std::tan(30 * kDeg2Rad) * 10 * 1080.0f / 1920.0f, 0, 10});
    EXPECT_NEAR(edge.x, 1080, 0.05);
}

TEST_F(CameraTest, ARotatedCameraProjectsWhatItFaces) {
    // Turned 90 degrees to the right it looks along +x; looking down 90 degrees it sees -y.
    Camera* turned = MakeCamera({0, 0, 0}, {0, 90, 0});
    Vector3 s = turned->WorldToScreenPoint({5, 0, 0});
    EXPECT_NEAR(s.x, 540, 1e-3);
    EXPECT_NEAR(s.z, 5, 1e-4);
    EXPECT_LT(turned->WorldToScreenPoint({5, 0, 1}).x, 540);  // +z is now on its left

    // Pitched down by 90 degrees, the camera's up direction becomes +z, and the world origin lies
    // on its axis 10 below.
    Camera* down = MakeCamera({0, 10, 0}, {90, 0, 0});
    Vector3 g = down->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(g.x, 540, 1e-3);
    EXPECT_NEAR(g.y, 960, 1e-3);
    EXPECT_GT(down->WorldToScreenPoint({0, 0, 1}).y, 960);  // forward on the ground is up the screen
}

// The sign of z is how a caller can tell that a point is behind the camera, as the perspective
// divide can still give it an x and y that look valid.
TEST_F(CameraTest, PointsBehindHaveNegativeDepth) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -4}).z, 0);
}

TEST_F(CameraTest, ScreenToWorldPointUndoesWorldToScreenPoint) {
    // Pitch and yaw together mix all the axes. The three points lie in front of the camera, at
    // depths of about 10.5, 12.5 and 14.3.
    Camera* cam = MakeCamera({3, 9, -7}, {50, 20, 0});
    const Vector3 points[] = {{0, 0, 0}, {2, 1, 4}, {-3, 0.5f, 8}};
    for (const Vector3& p : points) {
        // The depth in z makes the way back possible: a pixel alone stands for a whole ray.
        Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
        EXPECT_TRUE(Approximately(back, p, 1e-3f)) << back.x << "," << back.y << "," << back.z;
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledMainCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* plain = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::main(), plain);
    Camera* tagged = MakeCamera({0, 0, 0}, {0, 0, 0}, "MainCamera");
    // It was made second, so the tag outranks the order of creation.
    EXPECT_EQ(Camera::main(), tagged);
    tagged->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), plain);
    // Destroyed at once, with no frame run in between. The tagged camera still exists but is
    // inactive, so none is left to choose.
    engine.DestroyImmediate(&plain->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
