/*
 * Drives an Animator with parameter changes and exact time steps, then checks which state each
 * layer is in and how the model's children are posed. The fixture's constructor builds a small
 * model with two layers and wakes the animator, so a test begins in Idle and Rest. Tests then hand
 * Run a script of words, or call the animator directly where a trigger's name holds a space. Time
 * comes from Step where exact state times matter, and from engine.Frame where game time or culling
 * is the subject. The last test leaves the fixture aside and loads its animator from a scene.
 */
#include "../test_support.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace engine;

namespace {

AnimCurve Curve(const char* target, AnimChannel channel, AnimWave wave, Vector3 amount, float cycles = 1) {
    AnimCurve c;
    c.target = target;
    c.channel = channel;
    c.wave = wave;
    c.amount = amount;
    c.cycles = cycles;
    return c;
}

// An empty next leaves a one-shot holding its end, as Death does; Flinch and Swing name the state
// that follows them.
AnimState State(const char* name, float length, bool loop, std::vector<AnimCurve> curves, const char* next = "") {
    AnimState s;
    s.name = name;
    s.length = length;
    s.loop = loop;
    s.curves = std::move(curves);
    s.next = next;
    return s;
}

// The defaults make an instant cut on a trigger. A from of "*" lets the transition start in
// whichever state the layer is in, its own target included.
AnimTransition Go(const char* from, const char* to, const char* param, AnimCondition c = AnimCondition::Trigger, float fade = 0) {
    AnimTransition t;
    t.from = from;
    t.to = to;
    t.param = param;
    t.condition = c;
    t.fade = fade;
    return t;
}

// A model with a body and an arm; a base layer (idle, run, flinch, death) and an arm layer (swings).
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        model = engine.CreateGameObject("Model");
        body = &engine.CreateGameObject("Body", &model->transform())->transform();
        arm = &engine.CreateGameObject("ArmR", body)->transform();
        // The rest pose must be in place before the animator wakes, because curves add to it: a
        // hop of 0.1 is expected at a height of 1.1.
        body->SetLocalPosition({0, 1, 0});
        animator = model->AddComponent<Animator>();
        animator->SetEnabled(false);  // configured first, woken below
        AnimLayer base;
        base.name = "Base";
        base.defaultState = "Idle";
        base.states = {
            State("Idle", 2, true, {Curve("Body", AnimChannel::Scale, AnimWave::Sine, {0, 0.02f, 0})}),
            State("Run", 0.5f, true, {Curve("Body", AnimChannel::Position, AnimWave::Bounce, {0, 0.1f, 0}, 2)}),
            State("Flinch", 0.3f, false, {Curve("Body", AnimChannel::Rotation, AnimWave::Pulse, {-15, 0, 0})}, "Idle"),
            State("Death", 1, false, {Curve("Body", AnimChannel::Rotation, AnimWave::Ramp, {90, 0, 0})}),
        };
        // Run's time is scaled by this parameter. The pose test leaves it unset and still expects
        // 0.125 s to be a quarter of the 0.5 s state, so unset has to mean normal speed.
        base.states[1].speedParam = "SlowValue";
        base.states[2].nextFade = 0;
        // The order is the priority when several transitions could be taken in one step: Death
        // beats Idle, and Run beats Damage. The cross-fade test also reaches Death to Idle by its
        // index, 1, so a reordering must be carried over there.
        base.transitions = {
            Go("*", "Death", "Death"),
            Go("Death", "Idle", "Respawn"),
            Go("Idle", "Run", "Run", AnimCondition::If),
            Go("Run", "Idle", "Run", AnimCondition::IfNot),
            Go("*", "Idle", "Idle"),
            Go("*", "Flinch", "Damage"),
        };
        AnimLayer arms;
        arms.name = "Arms";
        arms.states = {State("Rest", 1, true, {}),
                       State("Swing", 0.4f, false, {Curve("Body/ArmR", AnimChannel::Rotation, AnimWave::Sweep, {0, 60, 0})}, "Rest")};
        arms.states[1].nextFade = 0;
        arms.transitions = {Go("*", "Swing", "Attack 1")};
        // The position in this list is the layer index that CurrentState takes: 0 for the base, 1
        // for the arms.
        animator->layers = {base, arms};
        animator->SetEnabled(true);
        animator->Step(0);
    }

    // Runs "trigger X", "reset X", "bool X 0|1", "float X v", "step seconds", "expect State",
    // "expect-arm State", "pending X 0|1"; checks as it goes.
    void Run(const std::string& script) {
        // Words are split at white space, so a name with a space in it cannot be written in a
        // script.
        std::istringstream in(script);
        std::string verb, arg;
        while (in >> verb) {
            // Handled before the argument is read, since a step is followed by a number and not by
            // a parameter or state name.
            if (verb == "step") {
                float dt;
                in >> dt;
                animator->Step(dt);
                continue;
            }
            in >> arg;
            if (verb == "trigger") animator->SetTrigger(arg);
            else if (verb == "reset") animator->ResetTrigger(arg);
            else if (verb == "bool") {
                int v;
                in >> v;
                animator->SetBool(arg, v != 0);
            } else if (verb == "float") {
                float v;
                in >> v;
                animator->SetFloat(arg, v);
            } else if (verb == "expect") EXPECT_EQ(animator->CurrentState(0), arg) << script;
            else if (verb == "expect-arm") EXPECT_EQ(animator->CurrentState(1), arg) << script;
            else if (verb == "pending") {
                int v;
                in >> v;
                EXPECT_EQ(animator->GetTrigger(arg), v != 0) << arg << " in: " << script;
            } else FAIL() << "unknown verb " << verb;
        }
    }

    Engine engine{testing_support::FixtureSettings()};
    GameObject* model = nullptr;
    Transform* body = nullptr;
    Transform* arm = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggersAreConsumedOnlyByTheTransitionThatTakesThem) {
    struct Case {
        const char* name;
        const char* script;
    } cases[] = {
        {"taken and consumed", "trigger Death step 0.02 expect Death pending Death 0"},
        {"waits while no transition takes it",
         "trigger Respawn step 0.02 expect Idle pending Respawn 1 "
         "trigger Death step 0.02 expect Death step 0.02 expect Idle pending Respawn 0"},
        {"reset before it is taken", "trigger Respawn reset Respawn trigger Death step 0.02 step 0.02 expect Death"},
        {"two in one step: the first listed wins, the other waits",
         "trigger Idle trigger Death step 0.02 expect Death pending Idle 1 step 0.02 expect Idle pending Idle 0"},
        {"bools are read, never consumed", "bool Run 1 step 0.02 expect Run step 0.02 step 0.02 expect Run bool Run 0 step 0.02 expect Idle"},
        {"each layer takes its own", "trigger Attack_1 step 0.02 expect Idle expect-arm Rest"},
        {"transitions are tried in their listed order",
         "trigger Damage bool Run 1 step 0.02 expect Run pending Damage 1 step 0.02 expect Flinch "
         "step 0.4 expect Idle step 0.02 expect Run"},
        {"a finished one-shot moves on", "trigger Damage step 0.1 expect Flinch step 0.25 expect Idle"},
        {"a held one-shot stays", "trigger Death step 5 step 5 expect Death"},
    };
    // The cases share one animator, so each must first undo what the one before it left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        animator->SetEnabled(false);
        animator->ResetTrigger("Respawn");
        animator->ResetTrigger("Idle");
        // The case on listed order ends with Run still true; it is cleared before Step(0) could
        // act on it.
        animator->SetBool("Run", false);
        animator->SetEnabled(true);
        animator->Step(0);
        Run(c.script);
    }
    // Trigger names may hold spaces; the script cannot, so the swing is checked here.
    animator->SetTrigger("Attack 1");
    // The last case left the base layer held in Death, and the arm layer must still take its own
    // trigger.
    animator->Step(0.02f);
    EXPECT_EQ(animator->CurrentState(1), "Swing");
    EXPECT_FALSE(animator->GetTrigger("Attack 1"));
}

TEST_F(AnimatorTest, TriggerOnAnAnyStateTransitionRestartsItsState) {
    Run("trigger Damage step 0.2 expect Flinch");
    // The step that takes a transition counts in full towards the new state, so the time is 0.2
    // and not 0.
    EXPECT_NEAR(animator->StateTime(), 0.2f, 1e-5f);
    Run("trigger Damage step 0.05 expect Flinch");
    // Only the time proves the restart: without one the state would still be Flinch, at 0.2 + 0.05
    // = 0.25 s of its 0.3.
    EXPECT_NEAR(animator->StateTime(), 0.05f, 1e-5f);
}

TEST_F(AnimatorTest, CurvesPoseTheNamedChildrenFromTheirRest) {
    // A zero step takes the transition without using up time, so the steps after it are measured
    // from the start of Run.
    Run("bool Run 1 step 0");
    Run("step 0.125");  // a quarter of the run: the first of two hops at its top
    EXPECT_NEAR(body->localPosition().y, 1.1f, 1e-4f);
    Run("step 0.125");
    // Now 0.25 s of 0.5 is half the state, the point between its two hops, where the body is back
    // at rest.
    EXPECT_NEAR(body->localPosition().y, 1.0f, 1e-4f);

    Run("trigger Death step 0 step 1");
    EXPECT_NEAR(EulerAngles(body->localRotation()).x, 90, 1e-2f);
    EXPECT_NEAR(body->localPosition().y, 1.0f, 1e-5f);  // the run's offset is gone

    animator->SetTrigger("Attack 1");
    animator->Step(0);
    // DeltaAngle makes the check hold whether the yaw is read back as -60 or as 300.
    EXPECT_NEAR(DeltaAngle(0, EulerAngles(arm->localRotation()).y), -60, 1e-2f);  // a sweep starts at -amount
    animator->Step(0.4f);  // the swing ends at +amount and hands over to Rest
    EXPECT_EQ(animator->CurrentState(1), "Rest");
}

TEST_F(AnimatorTest, CrossFadeBlendsFromThePreviousPose) {
    animator->layers[0].transitions[1].fade = 0.5f;  // Death -> Idle over half a second
    Run("trigger Death step 0 step 1 trigger Respawn step 0");
    // The fade has begun but no time has passed, so the pose is still wholly that of Death.
    EXPECT_NEAR(EulerAngles(body->localRotation()).x, 90, 1e-2f);
    Run("step 0.25");
    // Halfway through the fade, 0.25 of 0.5 s, the tilt is halfway from 90 to the 0 of Idle, which
    // has no rotation curve.
    EXPECT_NEAR(EulerAngles(body->localRotation()).x, 45, 0.5f);
    Run("step 0.25");
    EXPECT_NEAR(DeltaAngle(0, EulerAngles(body->localRotation()).x), 0, 1e-2f);
}

TEST_F(AnimatorTest, SpeedParameterScalesStateTime) {
    Run("bool Run 1 step 0 float SlowValue 0.5 step 0.2");
    // 0.2 s at a SlowValue of 0.5 is 0.1 s of state time.
    EXPECT_NEAR(animator->StateTime(), 0.1f, 1e-5f);
    animator->speed = 2;
    Run("step 0.1");
    // The two speeds multiply: 0.1 s x 2 x 0.5 adds 0.1 to the earlier 0.1. With the animator's
    // speed alone it would be 0.3.
    EXPECT_NEAR(animator->StateTime(), 0.2f, 1e-5f);
}

TEST_F(AnimatorTest, DisablingRestsTheModelAndEnablingStartsOver) {
    Run("trigger Death step 0.5");
    EXPECT_GT(EulerAngles(body->localRotation()).x, 10);
    model->SetActive(false);
    // Deactivating the object must itself restore the rest pose, as no step runs between the two
    // lines.
    EXPECT_NEAR(DeltaAngle(0, EulerAngles(body->localRotation()).x), 0, 1e-3f);
    EXPECT_EQ(body->localPosition(), (Vector3{0, 1, 0}));
    model->SetActive(true);
    animator->Step(0);
    // Death holds until a Respawn, and none was sent, so being in Idle shows that the layer
    // started over.
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, RunsInTheFrameOnGameTime) {
    animator->SetTrigger("Damage");
    engine.Frame(1.0 / 60);
    EXPECT_EQ(animator->CurrentState(), "Flinch");
    engine.time().timeScale = 0;
    float t = animator->StateTime();
    engine.Frame(1.0 / 60);
    // Equality is exact on purpose: at a time scale of 0 the frame must add nothing at all.
    EXPECT_EQ(animator->StateTime(), t);
}

// A culled animator skips its frames; whatever happened meanwhile, once seen again its model stands
// as a twin's that was never culled.
TEST_F(AnimatorTest, CulledModelIsNotPosedAndComesBackInTheUnculledPose) {
    struct Case {
        const char* name;
        std::vector<const char*> steps;  // "frames N", or a parameter change: "trigger X", "run 0|1"
    } cases[] = {
        {"a looping state keeps its time", {"frames 47"}},
        {"a trigger while culled", {"frames 10", "trigger Death", "frames 20"}},
        {"a bool set and cleared while culled", {"frames 5", "run 1", "frames 9", "run 0", "frames 3"}},
        {"a one-shot that ends while culled", {"trigger Damage", "frames 40"}},
    };
    // The twin has the same child names and rest height, so the same layers find their targets and
    // the two poses can be compared value by value.
    GameObject* model2 = engine.CreateGameObject("Model2");
    Transform* body2 = &engine.CreateGameObject("Body", &model2->transform())->transform();
    engine.CreateGameObject("ArmR", body2);
    body2->SetLocalPosition({0, 1, 0});
    auto* twin = model2->AddComponent<Animator>();
    twin->SetEnabled(false);
    twin->layers = animator->layers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Animator* a : {animator, twin}) {
            a->SetCulled(false);
            a->SetEnabled(false);
            a->SetEnabled(true);
            a->Step(0);
        }
        // One frame is posed in view before culling, so the pose recorded next is a played one.
        engine.Frame(1.0 / 60);
        animator->SetCulled(true);
        const Vector3 scale = body->localScale();
        const Quaternion rotation = body->localRotation();
        for (const std::string step : c.steps) {
            std::istringstream in(step);
            std::string verb, arg;
            in >> verb >> arg;
            if (verb == "frames")
                for (int i = std::stoi(arg); i > 0; --i) engine.Frame(1.0 / 60);
            // Both animators get each change at the same frame; only the culling differs between
            // them. A "frames" step matches neither verb here.
            for (Animator* a : {animator, twin}) {
                if (verb == "trigger") a->SetTrigger(arg);
                if (verb == "run") a->SetBool("Run", arg == "1");
            }
        }
        // The frames that moved the twin on must have left the culled body exactly as it was.
        EXPECT_EQ(body->localScale(), scale);
        EXPECT_EQ(body->localRotation(), rotation);
        // No frame runs between this call and the comparisons, so ending the culling has to bring
        // state and pose up to date by itself. For the one-shot, 40 frames are about 0.67 s, well
        // past the 0.3 s of Flinch, so both must be in Idle.
        animator->SetCulled(false);
        EXPECT_EQ(animator->CurrentState(), twin->CurrentState());
        EXPECT_NEAR(body->localScale().y, body2->localScale().y, 1e-3f);
        EXPECT_NEAR(body->localPosition().y, body2->localPosition().y, 1e-3f);
        EXPECT_NEAR(DeltaAngle(EulerAngles(body->localRotation()).x, EulerAngles(body2->localRotation()).x), 0, 0.5f);
    }
}

TEST(AnimatorSceneTest, LoadsFromASceneAndReportsMissingChildren) {
    Engine engine{testing_support::FixtureSettings()};
    std::vector<std::string> errors;
    // The sink writes into a local vector, so it is removed straight after the load, ahead of the
    // first assertion that could leave the test early.
    log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    std::string error;
    bool loaded = engine.LoadSceneNow("anim/skeleton.scene.json", error);
    log::SetSink(nullptr);
    ASSERT_TRUE(loaded) << error;
    auto* a = engine.FindObjectOfType<Animator>();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->layers.size(), 1u);
    EXPECT_EQ(a->layers[0].states.at(1).curves.at(0).wave, AnimWave::Bounce);
    EXPECT_EQ(a->layers[0].transitions.at(0).condition, AnimCondition::If);
    // The errors are reported without failing the load. The count is asserted first because the
    // lines below index both entries.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Skeleton/Model"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Tail"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("\"Jump\""), std::string::npos) << errors[1];
    // Despite the reported errors, the rest of the animator must still work: its first transition
    // is taken within one frame.
    a->SetBool("Run", true);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(a->CurrentState(), "Run");
}

}  // namespace
