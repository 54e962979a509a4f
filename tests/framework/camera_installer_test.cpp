/*
 * Checks how CameraInstaller fits cameras to the aspect ratio of the screen. The fixture supplies
 * a 60 degree camera and an installer with a 1080 x 1920 target; a test sets the global screen
 * size, calls Process and reads the camera back. The entries of fovDictionary show which cameras
 * the installer has taken on.
 */
#include "framework/camera_installer.h"

#include "engine/core/engine.h"
#include "engine/storage/storage_support.h"
#include "engine/test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using Vornel::CameraInstaller;

namespace {

// The factor pi / 360 gives half the angle in radians, because the tangent relation holds for half
// angles. For 60 degrees at aspect 0.5625: tan 30 = 0.5774, times 0.5625 = 0.3248, and twice its
// arctangent is about 36 degrees.
float Horizontal(float verticalDegrees, float aspect) {
    return 2 * std::atan(aspect * std::tan(verticalDegrees * 3.14159265f / 360)) * 180 / 3.14159265f;
}

class CameraInstallerTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = engine.CreateGameObject("Camera")->AddComponent<engine::Camera>();
        camera->fieldOfView = 60;
        installer = engine.CreateGameObject("Installers")->AddComponent<CameraInstaller>();
        installer->scaleFOV = true;
        installer->cameras = {camera};
        installer->targetResolution = {1080, 1920};
    }
    // The screen size is global and outlives the fixture, so the target size is put back for
    // whichever test runs next.
    void TearDown() override { Vornel::SetScreenSize({1080, 1920}); }

    engine::Engine engine{testing_support::FixtureSettings()};
    engine::Camera* camera = nullptr;
    CameraInstaller* installer = nullptr;
};

}  // namespace

TEST_F(CameraInstallerTest, ResizeKeepsTheHorizontalAngleOfTheDesignAspect) {
    struct Case {
        float width, height;
        const char* what;
    };
    const Case cases[] = {
        {1080, 1920, "equal"}, {1440, 1920, "wider"}, {1080, 2400, "narrower"}, {540, 960, "equal, smaller"}};
    // With this angle fixed, the tangent of half the vertical angle must be 0.3248 / aspect: 1440
    // x 1920 (0.75) needs about 46.8 degrees and 1080 x 2400 (0.45) about 71.6.
    const float designHorizontal = Horizontal(60, 1080.0f / 1920);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vornel::SetScreenSize({c.width, c.height});
        camera->fieldOfView = 60;
        installer->Process();
        installer->Resize();  // again: the captured authored value does not compound
        float aspect = c.width / c.height;
        EXPECT_NEAR(Horizontal(camera->fieldOfView, aspect), designHorizontal, 1e-3f);
        if (aspect > 0.5626f)
            EXPECT_LT(camera->fieldOfView, 60);
        else if (aspect < 0.5624f)
            EXPECT_GT(camera->fieldOfView, 60);
        else
            EXPECT_NEAR(camera->fieldOfView, 60, 1e-4f);
    }
}

TEST_F(CameraInstallerTest, ClampedTargetAspectAndOrthographicSize) {
    installer->clampAspectRatio = true;
    // The target ratio 0.5625 lies below the lower bound and is raised to 0.6, the ratio of the
    // 600 x 1000 screen. Unclamped, keeping the width would take a size of 5 * 0.5625 / 0.6 =
    // 4.69.
    installer->screenRatioClamp = {0.6f, 1};
    camera->orthographic = true;
    camera->orthographicSize = 5;
    Vornel::SetScreenSize({600, 1000});  // equal to the clamped target: unchanged
    installer->Process();
    EXPECT_NEAR(camera->orthographicSize, 5, 1e-4f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

TEST_F(CameraInstallerTest, SwitchedOffItDoesNothingAndAddingTwiceIsRefused) {
    installer->scaleFOV = false;
    Vornel::SetScreenSize({1440, 1920});
    installer->Process();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    EXPECT_TRUE(installer->fovDictionary.empty());

    installer->scaleFOV = true;
    installer->cameras.clear();
    installer->Process();
    testing_support::LogCapture log;
    // A resize at 1440 x 1920 would bring 60 down to about 46.8, so the unchanged angle below
    // shows that neither call resized the camera.
    installer->AddCamera(*camera, false);
    installer->AddCamera(*camera, true);
    EXPECT_EQ(installer->fovDictionary.size(), 1u);
    EXPECT_TRUE(log.Contains("Camera was already added"));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

TEST_F(CameraInstallerTest, AllCamerasTakesEveryActiveCamera) {
    auto* second = engine.CreateGameObject("Second")->AddComponent<engine::Camera>();
    auto* off = engine.CreateGameObject("Off")->AddComponent<engine::Camera>();
    off->gameObject().SetActive(false);
    installer->allCameras = true;
    installer->cameras.clear();
    installer->Process();
    ASSERT_EQ(installer->fovDictionary.size(), 2u);
    // Entries follow creation order, and the camera on the inactive object gets none.
    EXPECT_EQ(installer->fovDictionary[0].first.Get(), camera);
    EXPECT_EQ(installer->fovDictionary[1].first.Get(), second);
}
