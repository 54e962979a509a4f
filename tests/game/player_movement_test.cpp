// The joystick and the hero's movement with scripted pointer input, over the movement fixture
// (scenes/movement.scene.json): open ground, a wall 3 units ahead of the hero's start facing (+x),
// the camera rig, and an interface button over the bottom-left 300 x 300 pixels of the screen.
#include "engine/anim/animator.h"
#include "engine/input/input_script.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/modal_screens.h"
#include "game_test_support.h"
#include "player/joystick_system.h"
#include "player/player_component.h"
#include "player/player_control.h"

#include <cmath>

namespace {

using namespace game_testing;

class Movement : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.Load("scenes/movement.scene.json"));
        w.Frames(2);  // start-up, then one laid-out interface for the hit test
        hero = w.game().Player.Get();
        ASSERT_NE(hero, nullptr);
        joystick = w.engine.FindObjectOfType<Vornel::JoystickSystem>();
        control = w.engine.FindObjectOfType<Vornel::PlayerControl>();
    }
    // Plays an --input script, its times counted from now.
    void Play(const std::string& script) {
        std::vector<engine::InputScriptEvent> events;
        std::string error;
        ASSERT_TRUE(engine::ParseInputScript(script, "test", 1080, 1920, events, error)) << error;
        for (auto& e : events) e.time += w.engine.time().unscaledTime;
        w.input->PlayScript(std::move(events));
    }
    // Lifts the pointer held by an earlier script.
    void Release() { w.input->ReleasePointer(); }
    engine::Vector3 Position() const { return hero->transform().position(); }
    bool Running() const { return hero->Anim->GetBool("Run"); }

    TempDir dir;
    World w{dir.path()};
    Vornel::PlayerComponent* hero = nullptr;
    Vornel::JoystickSystem* joystick = nullptr;
    Vornel::PlayerControl* control = nullptr;
};

TEST_F(Movement, APressOnTheInterfaceMovesNothingUntilLiftedAndPressedAgain) {
    const engine::Vector3 start = Position();
    Play("0.00 down 150 150\n0.10 move 150 600\n0.50 move 150 900\n1.00 up\n");
    w.Seconds(1.0);
    EXPECT_FALSE(joystick->touched);
    EXPECT_EQ(w.game().Joystick, engine::vec3::zero);
    EXPECT_NEAR(engine::Distance(Position(), start), 0, 1e-4);

    w.Frames(2);
    Play("0.00 down 540 900\n0.10 move 540 1100\n");
    w.Seconds(0.5);
    EXPECT_TRUE(joystick->touched);
    EXPECT_GT(engine::Distance(Position(), start), 0.05f);
}

TEST_F(Movement, TheDeadZoneGivesNoDirectionAndLeavesTheKnobCentred) {
    auto* knob = joystick->handle->GetComponent<engine::ui::RectTransform>();
    struct Case {
        int drag;
        float length;
        float knob;
    };
    for (const Case& c : {Case{24, 0, 0}, Case{25, 1, 75}, Case{300, 1, 75}}) {
        Play("0.00 down 540 900\n0.05 move 540 " + std::to_string(900 + c.drag) + "\n");
        w.Seconds(0.1);
        EXPECT_NEAR(engine::Magnitude(w.game().Joystick), c.length, 1e-5) << c.drag;
        EXPECT_NEAR(engine::Magnitude(knob->anchoredPosition), c.knob, 1e-4) << c.drag;
        Release();
        w.Frames(2);
        EXPECT_EQ(w.game().Joystick, engine::vec3::zero);
        EXPECT_FALSE(joystick->backGround->gameObject().activeSelf()) << "hidden while idle";
    }
}

TEST_F(Movement, TheCameraAngleTurnsTheDragOnTheGround) {
    struct Case {
        float angle;
        engine::Vector3 up;  // what dragging up the screen gives
    };
    for (const Case& c : {Case{0, {0, 0, 1}}, Case{90, {1, 0, 0}}, Case{180, {0, 0, -1}}}) {
        joystick->cameraYAngle = c.angle;
        Play("0.00 down 540 900\n0.02 move 540 1200\n");
        w.Frames(3);
        joystick->cameraYAngle = c.angle;  // the camera rewrites it after every update
        w.Frames(1);
        EXPECT_TRUE(engine::Approximately(w.game().Joystick, c.up, 1e-4)) << c.angle;
        Release();
        w.Frames(2);
    }
}

TEST_F(Movement, AHeldDragTurnsTheHeroGraduallyAndItWalksAlongItsFacing) {
    // Facing +x; the camera at z = 0 looks along +x too, so dragging left on screen asks for +z.
    const float dt = 1.0f / 60;
    Play("0.00 down 540 900\n0.02 move 240 900\n");
    w.Frames(3);  // pressed, moved: the joystick now gives a direction
    ASSERT_TRUE(engine::Approximately(w.game().Joystick, {0, 0, 1}, 1e-4));
    const engine::Quaternion r0 = hero->transform().rotation();
    const float speed0 = control->curSpeed;
    const engine::Vector3 p0 = Position();
    w.Frames(1);
    // One frame: a turn by RotationSmooth x dt of the way towards +z, a speed step of
    // AccelerationSmooth x dt towards the hero's speed, and a move along the new facing.
    const engine::Quaternion wanted = engine::Nlerp(r0, engine::LookRotation({0, 0, 1}), dt * control->RotationSmooth);
    EXPECT_LT(engine::Angle(hero->transform().rotation(), wanted), 0.01f);
    EXPECT_GT(engine::Angle(r0, wanted), 0.5f);
    EXPECT_NEAR(control->curSpeed, speed0 + (w.player().Speed - speed0) * dt, 1e-4);
    const engine::Vector3 step = Position() - p0;
    EXPECT_NEAR(engine::Magnitude(step), control->curSpeed * dt, 1e-4);
    EXPECT_GT(engine::Dot(engine::Normalized(step), hero->transform().forward()), 0.999f);
    EXPECT_TRUE(Running());
}

TEST_F(Movement, ReleasingBrakesThreeTimesFasterThanStarting) {
    const float dt = 1.0f / 60, speed = w.player().Speed;
    Play("0.00 down 540 900\n0.02 move 540 1200\n");
    w.Frames(2);
    const float s0 = control->curSpeed;
    w.Frames(30);
    // Accelerating at rate 1: the gap to full speed shrinks by (1 - dt) a frame.
    EXPECT_NEAR(speed - control->curSpeed, (speed - s0) * std::pow(1 - dt, 30), 2e-3);
    Release();
    w.Frames(1);
    const float s1 = control->curSpeed;
    w.Frames(30);
    EXPECT_NEAR(control->curSpeed, s1 * std::pow(1 - 3 * dt, 30), 2e-3);
    EXPECT_FALSE(Running());
}

TEST_F(Movement, FallingIsCappedAtTwiceGravity) {
    hero->transform().SetPosition({-20, 60, 0});
    w.Seconds(1.0);
    EXPECT_NEAR(control->fallSpeed, -9.81f, 0.3f);
    w.Seconds(1.5);
    EXPECT_FLOAT_EQ(control->fallSpeed, -2 * 9.81f);
    const float y = Position().y;
    w.Seconds(1.0);
    EXPECT_NEAR(y - Position().y, 2 * 9.81f, 0.05f);
}

TEST_F(Movement, RunDistanceCountsOnlyTheMoveMade) {
    const float before = w.player().runDist;
    Play("0.00 down 540 900\n0.02 move 540 1200\n");  // straight ahead, into the wall at x = 3.5
    w.Seconds(4);
    EXPECT_NEAR(Position().x, 3.0f, 0.05f) << "stopped by the wall";
    EXPECT_NEAR(w.player().runDist - before, 3.0f, 0.1f);
    EXPECT_GT(control->curSpeed, 3.0f) << "still pushing";
}

// A shop stands for every screen that holds play: its panel carries a ModalScreen.
TEST_F(Movement, AnOpenShopStopsTheRunAtOnceLetsTheJoystickGoAndTheSpeedResumes) {
    engine::GameObject* shop = w.engine.CreateGameObject("Shop");
    auto* modal = shop->AddComponent<Vornel::ModalScreen>();
    modal->kind = Vornel::ModalKind::shop;
    modal->holdsPlay = true;
    shop->SetActive(false);
    Play("0.00 down 540 900\n0.02 move 540 1200\n");
    w.Seconds(0.4);
    const float held = control->curSpeed;
    ASSERT_GT(held, 0);
    shop->SetActive(true);
    ASSERT_TRUE(w.game().shopOpened());
    w.Frames(1);
    EXPECT_FALSE(Running());
    EXPECT_FALSE(joystick->touched) << "the drag is let go";
    EXPECT_EQ(w.game().Joystick, engine::vec3::zero);
    const engine::Vector3 p = Position();
    Release();
    Play("0.00 down 540 900\n0.02 move 540 1200\n");
    w.Seconds(0.5);
    EXPECT_FALSE(joystick->touched) << "no drag starts under an open shop";
    EXPECT_EQ(control->curSpeed, held);
    EXPECT_NEAR(engine::Distance(Position(), p), 0, 1e-5);
    shop->SetActive(false);
    Release();
    w.Frames(1);
    Play("0.00 down 540 900\n0.02 move 540 1200\n");
    w.Seconds(0.1);
    EXPECT_TRUE(Running());
    EXPECT_GT(control->curSpeed, held) << "resumed from the kept speed";
}

}  // namespace
