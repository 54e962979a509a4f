/*
 * Checks the order of the steps inside a frame, how scaled and real time drive waits, how routines
 * nest and end, and the rules of random ranges and events. The order tests share one call log:
 * components from a scene and an engine module write to it as their callbacks run, so it must be
 * cleared before each measured frame. The routine tests instead count frames, since a waiting
 * routine moves on only while the engine runs them.
 */
#include "engine/core/register.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Calls;

namespace {

class FrameProbe : public Component {
public:
    // Registered as a field below and set nowhere in the code, so the scene has to supply it;
    // "late" also switches on the routine and the deferred call.
    std::string label;
    void Rec(const std::string& what) { Calls().Add(label + "." + what); }
    // Logs once while StartRoutine is still running, then once for each later frame that resumes
    // it.
    Routine Ticker() {
        Rec("routine");
        for (;;) {
            co_await NextFrame();
            Rec("routine");
        }
    }
    void Start() override {
        Rec("Start");
        if (label == "late") StartRoutine(Ticker());
    }
    void FixedUpdate() override { Rec("FixedUpdate"); }
    void Update() override {
        Rec("Update");
        // Posted work is held until the updates are over: the log shows it after late.Update and
        // ahead of resumed routines and tweens.
        if (label == "late") Engine::Get().Post([this] { Rec("deferred"); });
    }
    void LateUpdate() override { Rec("LateUpdate"); }
};
class EarlyProbe : public FrameProbe {};

SG_TYPE(FrameProbe, Component) { SG_FIELD(label); }
// A lower order runs earlier, which puts this type ahead of FrameProbe in every callback the two
// share.
SG_TYPE(EarlyProbe, FrameProbe) { t.ExecutionOrder(-10); }

class ModuleProbe : public EngineModule {
public:
    void OnInput() override { Calls().Add("input"); }
    void OnFixedStep(float) override { Calls().Add("physics"); }
    void OnTweens() override { Calls().Add("tweens"); }
    void OnLayout() override { Calls().Add("layout"); }
    void OnRender() override { Calls().Add("render"); }
};

TEST(FrameOrder, EveryStepRunsInItsPlace) {
    Calls().Clear();
    Engine engine(testing_support::FixtureSettings());
    engine.AddModule(std::make_unique<ModuleProbe>());
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow("scenes/core_frame_order.scene.json", error)) << error;

    engine.Frame(0.02);
    // A frame of 0.02 s is one fixed step, so FixedUpdate and physics appear once. The routine's
    // line sits right behind late.Start because starting it runs it to its first wait, and it is
    // not resumed again in the same frame.
    std::vector<std::string> first = {
        "input",        "early.Start",      "late.Start",       "late.routine", "early.FixedUpdate",
        "late.FixedUpdate", "physics",      "early.Update",     "late.Update",  "late.deferred",
        "tweens",       "early.LateUpdate", "late.LateUpdate",  "layout",       "render"};
    EXPECT_EQ(Calls().lines, first);

    Calls().Clear();
    engine.Frame(0.01);  // half a fixed step: no physics this frame
    // Start is gone, and the routine now shows its regular place: after the deferred calls and
    // before the tweens.
    std::vector<std::string> second = {"input",        "early.Update",     "late.Update",     "late.deferred",
                                       "late.routine", "tweens",           "early.LateUpdate", "late.LateUpdate",
                                       "layout",       "render"};
    EXPECT_EQ(Calls().lines, second);

    Calls().Clear();
    engine.Frame(0.05);  // two and a half steps, with the half carried over: three steps
    int physics = 0;
    for (const auto& l : Calls().lines) physics += l == "physics";
    EXPECT_EQ(physics, 3);
}

TEST(FrameOrder, TimeScaleZeroFreezesGameTimeNotRealTime) {
    Engine engine(testing_support::FixtureSettings());
    struct Waiter : Component {
        int gameDone = 0, realDone = 0;
        Routine Game() {
            co_await Wait(0.5);
            ++gameDone;
        }
        Routine Real() {
            co_await WaitRealtime(0.5);
            ++realDone;
        }
    };
    auto* w = engine.CreateGameObject("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Game());
    w->StartRoutine(w->Real());
    engine.time().timeScale = 0;
    // Sixty frames make 1 s of real time, twice what the real-time wait needs, while game time
    // gains nothing.
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(w->gameDone, 0);
    EXPECT_EQ(w->realDone, 1);
    EXPECT_DOUBLE_EQ(engine.time().time, 0.0);
    EXPECT_EQ(engine.time().deltaTime, 0.0f);

    engine.time().timeScale = 1;
    // 29 frames are about 0.483 s, short of the 0.5 s wait. Two more follow rather than one, so
    // the result does not hang on whether thirty rounded sixtieths add up to just under or just
    // over 0.5.
    for (int i = 0; i < 29; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(w->gameDone, 0);
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(w->gameDone, 1);
}

TEST(Routines, NestedRoutinesWaitUntilAndStop) {
    Engine engine(testing_support::FixtureSettings());
    struct Host : Component {
        std::vector<std::string> log;
        bool flag = false;
        Routine Inner() {
            log.push_back("inner start");
            co_await NextFrame();
            log.push_back("inner end");
        }
        Routine Outer() {
            co_await Inner();
            log.push_back("after inner");
            co_await WaitUntil([this] { return flag; });
            log.push_back("flag seen");
        }
    };
    auto* h = engine.CreateGameObject("h")->AddComponent<Host>();
    h->StartRoutine(h->Outer());
    // StartRoutine runs at once through Outer into Inner and returns at the first wait, so a line
    // is logged before any frame.
    EXPECT_EQ(h->log, (std::vector<std::string>{"inner start"}));
    engine.Frame(1.0 / 60);  // started this frame: not resumed yet
    engine.Frame(1.0 / 60);
    // When Inner ends, Outer goes on in the same frame, up to its WaitUntil.
    EXPECT_EQ(h->log, (std::vector<std::string>{"inner start", "inner end", "after inner"}));
    // The flag is still false here, so this frame must leave the routine waiting.
    engine.Frame(1.0 / 60);
    h->flag = true;
    engine.Frame(1.0 / 60);
    EXPECT_EQ(h->log.back(), "flag seen");
    EXPECT_EQ(engine.routines().Count(), 0u);

    RoutineHandle r = h->StartRoutine(h->Outer());
    // The routine is stopped while parked inside Inner, and the count must still fall to zero.
    h->StopRoutine(r);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.routines().Count(), 0u);
    // Destroying the owner stops what is left.
    h->StartRoutine(h->Outer());
    // The component goes with its object, so h must not be used after this line.
    engine.DestroyImmediate(&h->gameObject());
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST(Routines, WaitReadsItsOwnEnginesClock) {
    struct Waiter : Component {
        bool done = false;
        Routine Five() {
            co_await Wait(5);
            done = true;
        }
    };
    Engine engine(testing_support::FixtureSettings());
    // Moves the clock to 10 s, so the wait below has to end at 15 s. Counted from a clock at zero,
    // its end would be 5 s, already past, and done would be set far too soon.
    for (int i = 0; i < 600; ++i) engine.Frame(1.0 / 60);
    // A second engine made and gone (a tool, a test harness) must not take the first one's clock.
    { Engine other(testing_support::FixtureSettings()); }
    auto* w = engine.CreateGameObject("w")->AddComponent<Waiter>();
    w->StartRoutine(w->Five());
    for (int i = 0; i < 299; ++i) engine.Frame(1.0 / 60);
    EXPECT_FALSE(w->done);
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(w->done);
}

TEST(RandomRanges, FloatIncludesBothEndsIntExcludesUpper) {
    Random r(3);
    // Shows that the largest allowed value, 2, does turn up; the bounds checks alone would pass if
    // it never did.
    bool sawUpperInt = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawUpperInt |= v == 2;
        float f = r.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawUpperInt);
    // An empty integer range gives back its lower bound instead of failing.
    EXPECT_EQ(r.Range(5, 5), 5);
    // Equal seeds must give equal sequences, which keeps seeded runs repeatable.
    Random a(42), b(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Events, CallInSubscriptionOrderAndSkipRemoved) {
    Event<int> e;
    std::vector<int> seen;
    e += [&](int v) { seen.push_back(v); };
    // Add returns a token for Remove; the handlers joined with += are never taken off.
    auto t = e.Add([&](int v) { seen.push_back(v * 10); });
    e += [&](int v) {
        seen.push_back(v * 100);
        e.Add([&](int) { seen.push_back(-1); });  // joins for the next call only
    };
    e(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 100}));
    e.Remove(t);
    seen.clear();
    e(2);
    // The removed handler's 20 is missing, and -1 comes from the handler added during the first
    // call. The one added during this call has not run yet, or there would be two.
    EXPECT_EQ(seen, (std::vector<int>{2, 200, -1}));
}

}  // namespace
