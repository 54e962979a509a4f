/*
 * Steps a real engine in fixed 1/60 s frames and checks what tweens and sequences leave behind:
 * values written, callbacks run and handles that are still active. A test makes its tweens through
 * the manager, runs a counted number of frames and compares the result with a number worked out
 * from duration, delay, ease and loops. Setters and callbacks mostly capture test locals by
 * reference, so a tween must not be stepped after those locals are gone. The later tests cover
 * ownership: reused slots, sequences inside sequences, destroyed targets and scene unloads.
 */
#include "engine/tween/tween_manager.h"

#include "../test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Sixty frames make one second, so the frame counts below are durations times 60: half a second is
// Frames(30).
constexpr double kFrame = 1.0 / 60;

class TweenTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    Transform& NewTransform(const char* name) { return engine.CreateGameObject(name)->transform(); }

    // Declared before tweens because members are initialised in order, and the manager is looked
    // up from an engine that must already exist.
    Engine engine{testing_support::FixtureSettings()};
    TweenManager& tweens = TweenManager::Of(engine);
    std::vector<std::string> log;
};

// A tween made between frames takes its first step in the next frame, so one second ends on the
// 60th. The exact comparison with 10 requires the last step to write the end value itself, not a
// sum of rounded steps.
TEST_F(TweenTest, ValueReachesItsEndAfterExactlyItsDurationOfGameTime) {
    float v = 0;
    int completions = 0;
    tweens.Value(0, 10, 1, [&](float x) { v = x; }).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(30);
    EXPECT_NEAR(v, 5, 1e-3);
    Frames(29);
    EXPECT_EQ(completions, 0);
    EXPECT_LT(v, 10);
    Frames(1);  // the 60th frame after the one it was made in
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(v, 10);
    Frames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Quad-out at half time gives 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
TEST_F(TweenTest, DefaultEaseIsQuadOut) {
    float v = 0;
    tweens.Value(0, 1, 1, [&](float x) { v = x; });
    Frames(30);
    EXPECT_NEAR(v, 0.75f, 1e-3);
}

TEST_F(TweenTest, GameTimeTweensFreezeAtTimeScaleZeroRealTimeOnesRunOn) {
    const struct {
        bool realTime;
        float afterPause;
    } cases[] = {{false, 0.25f}, {true, 0.75f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.realTime ? "real time" : "game time");
        engine.time().timeScale = 1;
        float v = 0;
        Tween t = tweens.Value(0, 1, 2, [&](float x) { v = x; }).SetEase(Ease::Linear).SetUpdate(c.realTime);
        Frames(30);
        engine.time().timeScale = 0;
        Frames(60);
        EXPECT_NEAR(v, c.afterPause, 1e-3);
        engine.time().timeScale = 1;
        Frames(30);
        EXPECT_NEAR(v, c.afterPause + 0.25f, 1e-3);
        // The game-time tween is only half done here, and its setter writes to v, which goes out
        // of scope with this iteration. Left running, it would write to a dead local in the next
        // case.
        t.Kill();
    }
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
    Transform& t = NewTransform("mover");
    // The delay takes 30 frames, so the move at frame 15 falls inside it and becomes the start
    // value. Thirty frames after the delay the tween is half way from 4 to 10, at 7. A start read
    // at creation would give 5.
    tweens.MoveTo(t, {10, 0, 0}, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(15);
    t.SetPosition({4, 0, 0});  // moved by someone else during the delay
    Frames(15);
    EXPECT_NEAR(t.position().x, 4, 1e-4);
    Frames(30);
    EXPECT_NEAR(t.position().x, 7, 1e-3);
}

TEST_F(TweenTest, TransformTweensWriteTheirProperty) {
    Transform& parent = NewTransform("parent");
    parent.SetPosition({100, 0, 0});
    // Parented at x 100 so that local and world positions differ: a tween that wrote the wrong one
    // would miss by 100.
    Transform& t = engine.CreateGameObject("child", &parent)->transform();
    Quaternion turn = Euler(0, 90, 0);
    tweens.MoveLocalTo(t, {0, 2, 0}, 0.5f);
    tweens.ScaleTo(t, 3, 0.5f);
    tweens.RotateLocalTo(t, turn, 0.5f);
    Frames(30);
    EXPECT_TRUE(Approximately(t.localPosition(), Vector3(0, 2, 0)));
    EXPECT_TRUE(Approximately(t.position(), Vector3(100, 2, 0)));
    EXPECT_TRUE(Approximately(t.localScale(), Vector3(3, 3, 3)));
    EXPECT_LT(Angle(t.localRotation(), turn), 0.01f);

    // MoveTo takes a world target, so under this parent the local x has to end at -100.
    tweens.MoveTo(t, {0, 0, 5}, 0.5f);
    Frames(30);
    EXPECT_TRUE(Approximately(t.position(), Vector3(0, 0, 5)));
}

TEST_F(TweenTest, FadeChangesAlphaOnlyAndFillUsesGetterAndSetter) {
    GameObject* image = engine.CreateGameObject("image");
    Color colour{1, 0, 0, 1};
    float fill = 1;
    tweens.FadeTo(*image, [&] { return colour; }, [&](const Color& c) { colour = c; }, 0, 0.5f);
    tweens.FillTo(*image, [&] { return fill; }, [&](float f) { fill = f; }, 0.25f, 0.5f);
    Frames(10);
    // The fade has to read the colour again at each step and replace just its alpha. Had it kept
    // the colour from its start, the green set here would be overwritten by the next step.
    colour.g = 1;  // another writer of the colour channels is not undone
    Frames(20);
    EXPECT_EQ(colour, (Color{1, 1, 0, 0}));
    EXPECT_EQ(fill, 0.25f);
}

// Kill by target returns how many tweens it stopped. Without its second argument the target stays
// where the last step left it and no completion runs; with it, the end value and OnComplete come
// before Kill returns, with no frame in between.
TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweensAndCanComplete) {
    Transform& a = NewTransform("a");
    Transform& b = NewTransform("b");
    int completedA = 0, completedB = 0;
    tweens.MoveTo(a, {10, 0, 0}, 1).OnComplete([&] { ++completedA; });
    tweens.ScaleTo(a, 2, 1).OnComplete([&] { ++completedA; });
    tweens.MoveTo(b, {10, 0, 0}, 1).OnComplete([&] { ++completedB; });
    Frames(10);
    float stoppedAt = a.position().x;

    EXPECT_EQ(tweens.Kill(&a), 2);
    Frames(60);
    EXPECT_EQ(a.position().x, stoppedAt);
    EXPECT_EQ(completedA, 0);
    EXPECT_EQ(completedB, 1);

    tweens.MoveTo(b, {-5, 0, 0}, 1).OnComplete([&] { ++completedB; });
    EXPECT_EQ(tweens.CountOf(&b), 1);
    EXPECT_EQ(tweens.Kill(&b, true), 1);  // completing jumps to the end at once
    EXPECT_EQ(b.position().x, -5);
    EXPECT_EQ(completedB, 2);
    EXPECT_EQ(tweens.CountOf(&b), 0);
}

TEST_F(TweenTest, TweenOfADestroyedTargetStopsSilently) {
    GameObject* go = engine.CreateGameObject("doomed");
    int updates = 0, completions = 0;
    Tween t = tweens.MoveTo(go->transform(), {1, 1, 1}, 1).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completions;
    });
    Frames(5);
    int before = updates;
    // The object lives until the end of the coming frame, so its tween is stepped one more time.
    // That is the extra update expected below.
    Destroy(go);  // takes effect at the end of this frame
    Frames(60);
    EXPECT_EQ(updates, before + 1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);  // a handle to a finished tween does nothing
    EXPECT_EQ(completions, 0);
}

// The target goes after 10 of the first child's 30 frames. The sequence must neither touch the
// dead transform nor stall on it: the second move and the final callback still run within the 60
// frames that follow.
TEST_F(TweenTest, SequenceChildWithADestroyedTargetIsSkippedAndTheRestRuns) {
    GameObject* go = engine.CreateGameObject("doomed");
    Transform& other = NewTransform("other");
    bool finished = false;
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.MoveTo(go->transform(), {1, 0, 0}, 0.5f))
        .Append(tweens.MoveTo(other, {2, 0, 0}, 0.5f))
        .AppendCallback([&] { finished = true; });
    Frames(10);
    engine.DestroyImmediate(go);
    Frames(60);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(Approximately(other.position(), Vector3(2, 0, 0)));
}

// Runs one timeline twice, first in 1/60 s frames and then with a 5 s step that is longer than the
// whole sequence. Both must log the same order, so callbacks have to follow their place on the
// timeline even when they fall due together.
TEST_F(TweenTest, SequenceRunsItsTimelineInOrderEvenInOneLongStep) {
    for (double step : {kFrame, 5.0}) {
        SCOPED_TRACE(step);
        log.clear();
        float a = 0, b = 0;
        auto value = [&](float& v, const char* name) {
            return tweens.Value(0, 1, 0.5f, [&v](float x) { v = x; }).OnComplete([this, name] { log.push_back(name); });
        };
        // Value a takes 0 to 0.5 s, and the joined call starts with it, firing at 0.25. The
        // interval runs to 1.0, where its callback fires and b starts, ending at 1.5. Insert uses
        // an absolute time, so the call added last comes second in the log.
        Sequence s = tweens.CreateSequence();
        s.AppendCallback([&] { log.push_back("start"); })
            .Append(value(a, "a done"))
            .Join(tweens.DelayedCall(0.25f, [&] { log.push_back("joined at 0.25"); }))
            .AppendInterval(0.5f)
            .AppendCallback([&] { log.push_back("after interval"); })
            .Append(value(b, "b done"))
            .Insert(0.1f, tweens.DelayedCall(0, [&] { log.push_back("inserted at 0.1"); }));
        s.OnComplete([&] { log.push_back("sequence done"); });
        EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
        while (s.IsActive()) engine.Frame(step);
        EXPECT_EQ(log, (std::vector<std::string>{"start", "inserted at 0.1", "joined at 0.25", "a done",
                                                 "after interval", "b done", "sequence done"}));
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, 1);
    }
}

TEST_F(TweenTest, AppendedMoveStartsWhereThePreviousOneLeftTheTransform) {
    Transform& t = NewTransform("mover");
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.MoveTo(t, {10, 0, 0}, 0.5f)).Append(tweens.MoveTo(t, {10, 10, 0}, 0.5f).SetEase(Ease::Linear));
    // 45 frames are 0.75 s, half way through the second move. It must start from (10, 0, 0),
    // giving (10, 5, 0); a start read when the sequence was built would give x 5.
    Frames(45);
    EXPECT_TRUE(Approximately(t.position(), Vector3(10, 5, 0), 1e-3f));
}

TEST_F(TweenTest, SequenceLoopsReplayTheChildrenAndKillSkipsTheCompletion) {
    int calls = 0, completions = 0;
    Sequence s = tweens.CreateSequence();
    s.AppendInterval(0.25f).AppendCallback([&] { ++calls; });
    s.SetLoops(3).OnComplete([&] { ++completions; });
    // Three loops of 0.25 s need 45 frames, so 60 leave time for a fourth that must not happen.
    // OnComplete runs once for the whole sequence, not per loop.
    Frames(60);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(completions, 1);

    Sequence endless = tweens.CreateSequence();
    endless.AppendInterval(0.25f).AppendCallback([&] { ++calls; });
    endless.SetLoops(-1).OnComplete([&] { ++completions; });
    Frames(60);
    // One second holds four loops of 0.25 s, which adds 4 to the 3 calls from before.
    EXPECT_EQ(calls, 7);
    endless.Kill();
    EXPECT_EQ(tweens.ActiveCount(), 0u);  // its children went with it
    Frames(60);
    EXPECT_EQ(calls, 7);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    const struct {
        LoopType type;
        int loops;
        float atEnd;
    } cases[] = {{LoopType::Restart, 2, 1}, {LoopType::Yoyo, 2, 0}, {LoopType::Yoyo, 3, 1}};
    for (const auto& c : cases) {
        float v = -1;
        std::vector<float> samples;
        tweens.Value(0, 1, 0.5f, [&](float x) { v = x; })
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnUpdate([&] { samples.push_back(v); });
        Frames(45);  // three quarters of the second loop
        EXPECT_NEAR(v, 0.5f, 1e-3);  // half way through the second loop, either way
        // 105 frames in total, past the 90 that the longest case needs for its three loops of 30.
        Frames(60);
        EXPECT_EQ(v, c.atEnd);
        // Must stop the test on failure, since samples 31 and 35 are indexed below. They are
        // frames 32 and 36, both in the second loop: a yoyo falls there from about 0.93 to 0.8, a
        // restart climbs from about 0.07 to 0.2.
        ASSERT_GE(samples.size(), 40u);
        // A yoyo comes back down in its second loop; a restart jumps.
        EXPECT_EQ(samples[35] < samples[31], c.type == LoopType::Yoyo);
    }
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    float v = 0;
    bool done = false;
    Tween t = tweens.Value(0, 1, 1, [&](float x) { v = x; }).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        done = true;
    });
    // An endless tween has no last loop to jump to, so Complete ends the loop it is in. At 1.5 s
    // that is the second, which runs backwards, and its end is 0.
    Frames(90);  // half way back down the second loop
    t.Complete();
    EXPECT_TRUE(done);
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DelayedCallRunsOnceOnGameTime) {
    int calls = 0;
    tweens.DelayedCall(0.5f, [&] { ++calls; });
    // Paused before the first step: the 100 frames must not count towards the delay, which then
    // takes its full 30.
    engine.time().timeScale = 0;
    Frames(100);
    EXPECT_EQ(calls, 0);
    engine.time().timeScale = 1;
    Frames(29);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweensDuringTheStep) {
    int chained = 0;
    // Declared before it is assigned so that the callback can capture the handle by reference and
    // kill the tween from inside its own update.
    Tween self;
    self = tweens.Value(0, 1, 1, [](float) {}).OnUpdate([&] { self.Kill(); });
    // Captures itself by reference to schedule its next run, so it must outlive the frames below.
    // Calls with no delay would chain endlessly within one step if new tweens joined the step that
    // made them.
    std::function<void()> again = [&] {
        if (++chained < 3) tweens.DelayedCall(0, again);
    };
    tweens.DelayedCall(0, again);
    Tween other = tweens.Value(0, 1, 1, [](float) {});
    tweens.DelayedCall(0.1f, [&] { other.Complete(); });
    Frames(10);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(chained, 3);  // one per frame: tweens made in a step start on the next frame
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, OldHandleStaysInactiveWhenItsSlotIsReused) {
    Tween first = tweens.DelayedCall(0, [] {});
    Frames(2);
    Tween second = tweens.DelayedCall(10, [] {});
    // Equal indices prove that the slot was reused. The old handle must still be told apart from
    // the new one, or first.Kill() would stop the second call.
    EXPECT_EQ(first.Id().index, second.Id().index);
    EXPECT_FALSE(first.IsActive());
    first.Kill();
    EXPECT_TRUE(second.IsActive());
}

TEST_F(TweenTest, TweenCannotJoinASequenceTwiceOrAfterItStarted) {
    Tween running = tweens.Value(0, 1, 1, [](float) {});
    Frames(1);
    Tween fresh = tweens.Value(0, 1, 1, [](float) {});
    Sequence a = tweens.CreateSequence();
    Sequence b = tweens.CreateSequence();
    // The running tween is refused because it has started, so only fresh counts and a lasts 1 s,
    // not 2. Next, b refuses fresh, which a already owns, but takes a itself and also lasts 1 s.
    a.Append(running).Append(fresh);
    b.Append(fresh).Append(a);
    a.Append(b);  // would be a cycle
    EXPECT_FLOAT_EQ(a.Duration(), 1);
    EXPECT_FLOAT_EQ(b.Duration(), 1);
}

TEST_F(TweenTest, SceneUnloadKillsSceneTweensButNotThoseOfPersistentObjects) {
    GameObject* keeper = engine.CreateGameObject("keeper");
    engine.DontDestroyOnLoad(keeper);
    int sceneCalls = 0;
    bool kept = false;
    tweens.DelayedCall(0.5f, [&] { ++sceneCalls; });
    // The target ties this call to the kept object. The call above has no target, so it belongs to
    // the scene and goes with it.
    tweens.DelayedCall(0.5f, [&] { kept = true; }).SetTarget(keeper);
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow("scenes/tween_reload.scene.json", error)) << error;
    Frames(60);
    EXPECT_EQ(sceneCalls, 0);
    EXPECT_TRUE(kept);
}

TEST_F(TweenTest, TweensMadeWhileTheOldSceneTearsDownDoNotOutliveIt) {
    // Makes a tween from each of its two teardown hooks, which run while the scene is being
    // unloaded. The lambdas copy the pointer rather than capture the component, which would be
    // gone by the time they ran.
    struct Farewell : Component {
        int* calls = nullptr;
        void OnDisable() override {
            TweenManager::Of(Engine::Get()).DelayedCall(0.1f, [c = calls] { ++*c; });
        }
        void OnDestroy() override {
            TweenManager::Of(Engine::Get()).Value(0, 1, 0.1f, [c = calls](float) { ++*c; });
        }
    };
    int calls = 0;
    engine.CreateGameObject("leaving")->AddComponent<Farewell>()->calls = &calls;
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow("scenes/tween_reload.scene.json", error)) << error;
    Frames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
