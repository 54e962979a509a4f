// The camera rig over the movement fixture: follow rate, the turn with the hero's z, the showing of
// an object and the shake.
#include "engine/tween/tween_manager.h"
#include "framework/signals.h"
#include "game_test_support.h"
#include "level/location_component.h"
#include "player/camera_point_component.h"
#include "player/game_camera.h"
#include "player/joystick_system.h"
#include "player/player_component.h"

namespace {

using namespace game_testing;

// Loads the movement scene and holds the hero, the rig point that follows him, the camera that
// shows objects, and the joystick that takes its heading from the rig.
class Camera : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.Load("scenes/movement.scene.json"));
        w.Frames(2);
        hero = w.game().Player.Get();
        rig = w.game().cam.Get();
        ASSERT_NE(rig, nullptr);
        camera = w.engine.FindObjectOfType<Vornel::GameCamera>();
        joystick = w.engine.FindObjectOfType<Vornel::JoystickSystem>();
    }
    // Puts the hero somewhere at once (as a teleport would).
    void PlaceHero(const engine::Vector3& p) { hero->transform().SetPosition(p); }
    engine::Vector3 Point() const { return rig->transform().position(); }
    float RigYaw() const { return engine::Yaw(rig->transform().rotation()); }

    // The directory has to be declared before the world, which is built from its path and must be
    // gone before the directory is.
    TempDir dir;
    World w{dir.path()};
    Vornel::PlayerComponent* hero = nullptr;
    Vornel::CameraPointComponent* rig = nullptr;
    Vornel::GameCamera* camera = nullptr;
    Vornel::JoystickSystem* joystick = nullptr;
};

TEST_F(Camera, ThePointCoversSmoothTimesTheFrameOfTheWayEachFrame) {
    PlaceHero({-12, 0, 0});
    const engine::Vector3 before = Point();
    w.Frames(1);
    // Read after the frame, so that a move of the hero within that frame is part of the expected
    // way.
    const engine::Vector3 target = hero->transform().position();
    // 5 per second at 60 frames: 8.3 % of the remaining distance.
    EXPECT_TRUE(engine::Approximately(Point(), before + (target - before) * (5.0f / 60), 1e-4));
    // Each frame leaves 11/12 of the way, so after 180 frames about two ten-millionths of it
    // remain.
    w.Seconds(3);
    EXPECT_LT(engine::Distance(Point(), target), 0.01f);
}

TEST_F(Camera, OutsideLocationsTheRigTurnsWithTheHerosZAndTheJoystickFollows) {
    PlaceHero({-12, 0, 10});
    w.Seconds(3);
    EXPECT_NEAR(RigYaw(), 330, 0.05f);
    // The joystick's angle is the rig's yaw plus 90 and is not wrapped: 330 gives 420, so
    // comparing with 60 would fail.
    EXPECT_NEAR(joystick->cameraYAngle, 420, 0.05f) << "the same heading as 60";
}

TEST_F(Camera, InsideALocationTheHeadingHolds) {
    auto* zone = w.engine.CreateGameObject("Zone")->AddComponent<Vornel::LocationComponent>();
    // The rig settles at one z before the location is set. The later move to z = 20 then shows
    // whether the heading still reacts to the hero.
    PlaceHero({-12, 0, 5});
    w.Seconds(3);
    const float yaw = RigYaw(), angle = joystick->cameraYAngle;
    hero->location = zone;
    PlaceHero({-12, 0, 20});
    w.Seconds(2);
    EXPECT_NEAR(RigYaw(), yaw, 1e-3);
    EXPECT_EQ(joystick->cameraYAngle, angle);
    EXPECT_LT(engine::Distance(Point(), hero->transform().position()), 0.01f) << "it still follows";
}

TEST_F(Camera, AShownObjectHoldsTheViewForThreeSecondsAndEndsEarlyWhenDestroyed) {
    engine::GameObject* gate = w.engine.CreateGameObject("Gate");
    gate->transform().SetPosition({-30, 0, 0});
    Vornel::SignalBus::Get<Vornel::SignalShowObject>().Dispatch(&gate->transform());
    const engine::Vector3 before = Point();
    w.Frames(1);
    // A third of the following rate, towards the object.
    EXPECT_TRUE(engine::Approximately(Point(), before + (engine::Vector3(-30, 0, 0) - before) * (5.0f / 60 / 3), 1e-4));
    // About 2.82 s in, the object is still shown. At 1/36 of the way per frame, less than a
    // hundredth of it is left by then.
    w.Seconds(2.8);
    EXPECT_LT(Point().x, -20);
    // Now past the three seconds, at about 3.22 s, so the shown object has been let go.
    w.Seconds(0.4);
    EXPECT_EQ(camera->ShowObj.Get(), nullptr);
    w.Seconds(2);
    EXPECT_LT(engine::Distance(Point(), hero->transform().position()), 0.05f) << "back on the hero";

    Vornel::SignalBus::Get<Vornel::SignalShowObject>().Dispatch(&gate->transform());
    w.Seconds(0.5);
    w.engine.DestroyImmediate(gate);
    // Taken after the object is destroyed and before the next frame, which must already head for
    // the hero at the full rate and not the third used while showing.
    const engine::Vector3 shown = Point();
    w.Frames(1);
    const engine::Vector3 target = hero->transform().position();
    EXPECT_TRUE(engine::Approximately(Point(), shown + (target - shown) * (5.0f / 60), 1e-4)) << "following again";
}

TEST_F(Camera, AShakeJoltsTenTimesWithFallingAmplitudesAndLeavesATenthBehind) {
    engine::Transform& shaker = *rig->shaker;
    Vornel::SignalBus::Get<Vornel::SignalCameraShake>().Dispatch(1, 1);
    // Each jolt is a 0.1 s tween (six frames) to a unit direction times the amplitude left.
    for (int jolt = 0; jolt < 10; ++jolt) {
        // Six frames end exactly on a jolt, when the shaker is at its full distance. That distance
        // is 1 after the first jolt, 0.9 after the second and 0.1 after the tenth.
        w.Frames(6);
        EXPECT_NEAR(engine::Magnitude(shaker.localPosition()), 1 - 0.1f * jolt, 2e-3) << "jolt " << jolt + 1;
    }
    // The extra second leaves room for an eleventh jolt or a move back to zero. Neither happens:
    // the offset stays at 0.1 and no tween is left on the shaker.
    w.Seconds(1);
    EXPECT_NEAR(engine::Magnitude(shaker.localPosition()), 0.1f, 2e-3);
    EXPECT_EQ(engine::TweenManager::Of(w.engine).CountOf(&shaker), 0);
}

}  // namespace
