/*
 * Drives an Input module through whole engine frames and compares what a game system would read
 * with exact expected values. Events reach it by three routes: script text that is parsed and
 * played, direct calls such as PressPointer, and a PointerTracker that turns finger and mouse
 * contacts into pointer calls. Input queues them, and the next engine frames turn them into down,
 * up, held and cancelled flags, so a test queues first, then steps, then reads. The recording
 * tests add a round trip: frames are recorded as text, parsed again and replayed in a second
 * engine.
 */
#include "engine/input/input.h"
#include "engine/input/pointer_tracker.h"
#include "engine/test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

// One frame's pointer state, as a game system reads it.
struct PointerFrame {
    // down and up are edges that show for one frame, while held is a state: it is already true on
    // the down frame and already false on the up frame.
    bool down, up, held, cancelled;
    Vector2 position;
    bool operator==(const PointerFrame&) const = default;
};

std::ostream& operator<<(std::ostream& os, const PointerFrame& f) {
    return os << "{down " << f.down << " up " << f.up << " held " << f.held << " cancelled " << f.cancelled
              << " at " << f.position.x << "," << f.position.y << "}";
}

// The engine owns the Input module; the fixture keeps only a raw pointer to it, valid as long as
// engine lives.
class InputTest : public ::testing::Test {
protected:
    // 50 fps: frame k ends at exactly k * 0.02 s, so script times land on known frames.
    InputTest() { input = engine.AddModule(std::make_unique<Input>(engine.time())); }

    // Runs the frame before reading, so events queued since the last call show in this result. The
    // values must stay in the field order of PointerFrame, because four adjacent bools would swap
    // silently.
    PointerFrame Step() {
        engine.Frame(0.02);
        return {input->GetPointerDown(), input->GetPointerUp(), input->GetPointer(),
                input->pointerCancelled(), input->pointerPosition()};
    }
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on without a
    // script. The coordinates are parsed against a 1080 by 1920 screen, and the tests read them
    // back unchanged.
    void Play(const std::string& text) {
        std::vector<InputScriptEvent> events;
        std::string error;
        ASSERT_TRUE(ParseInputScript(text, "test", 1080, 1920, events, error)) << error;
        input->PlayScript(std::move(events));
    }

    Engine engine{testing_support::FixtureSettings()};
    Input* input = nullptr;
};

// At 0.02 s a frame, 0.10 is reached in frame 5, 0.14 in frame 7 and 0.20 in frame 10. In frame 6
// nothing fires, so down drops while held and the position stay.
TEST_F(InputTest, ScriptEventsFireInTheFirstFrameThatReachesTheirTime) {
    Play("0.10 down 540 1500\n0.14 move 540 1300\n0.20 up");
    for (int f = 1; f <= 4; ++f) EXPECT_FALSE(Step().held) << "frame " << f;    // 0.02 .. 0.08
    EXPECT_EQ(Step(), (PointerFrame{true, false, true, false, {540, 1500}}));   // 0.10
    EXPECT_EQ(Step(), (PointerFrame{false, false, true, false, {540, 1500}}));  // 0.12
    EXPECT_EQ(Step(), (PointerFrame{false, false, true, false, {540, 1300}}));  // 0.14
    // Frames 8 and 9 (0.16 and 0.18) pass unchecked to bring the clock to just before the release.
    Step();
    Step();
    EXPECT_EQ(Step(), (PointerFrame{false, true, false, false, {540, 1300}}));  // 0.20: up where it is
    EXPECT_TRUE(input->scriptFinished());
}

// One script line gives two edges: down in frame 1, up in frame 2. The third frame shows that up
// is cleared again while the last position remains.
TEST_F(InputTest, ATapIsDownOnOneFrameAndUpOnTheNext) {
    Play("0.02 tap 900 200");
    EXPECT_EQ(Step(), (PointerFrame{true, false, true, false, {900, 200}}));
    EXPECT_EQ(Step(), (PointerFrame{false, true, false, false, {900, 200}}));
    EXPECT_EQ(Step(), (PointerFrame{false, false, false, false, {900, 200}}));
}

// The press may change once per frame, so later changes wait in the queue. Press (10,10) takes
// frame 1, the release frame 2 and the second press frame 3. The move does not change the press,
// so it joins that third frame, which therefore reads (40,40) and not (30,30).
TEST_F(InputTest, EventsOfOneFrameNeverChangeThePressTwiceAndKeepTheirOrder) {
    // A fast click from the window: press, release, press and a move all before one frame.
    input->PressPointer({10, 10});
    input->ReleasePointer({20, 20});
    input->PressPointer({30, 30});
    input->MovePointer({40, 40});
    EXPECT_EQ(Step(), (PointerFrame{true, false, true, false, {10, 10}}));
    EXPECT_EQ(Step(), (PointerFrame{false, true, false, false, {20, 20}}));
    EXPECT_EQ(Step(), (PointerFrame{true, false, true, false, {40, 40}}));
}

// With timeScale 0 the scaled clock stands still, so a script that followed it would never reach
// 0.04. On unscaled time the second frame gets there.
TEST_F(InputTest, ScriptsRunOnUnscaledTimeSoAPausedGameCanStillBeTapped) {
    engine.time().timeScale = 0;
    Play("0.04 tap 100 100");
    Step();
    EXPECT_TRUE(Step().down);
}

// A cancel with nothing held leaves no trace, not even a cancelled flag. With a pointer held it
// reads as an ordinary up at the last position plus cancelled, which lasts that one frame.
TEST_F(InputTest, CancelReleasesAHeldPointerMarkedCancelledAndIsIgnoredOtherwise) {
    input->CancelPointer();
    EXPECT_EQ(Step(), (PointerFrame{false, false, false, false, {0, 0}}));
    input->PressPointer({5, 6});
    Step();
    input->CancelPointer();
    EXPECT_EQ(Step(), (PointerFrame{false, true, false, true, {5, 6}}));
    EXPECT_FALSE(Step().cancelled);
}

// A script key goes up by itself one frame after its press, but a key from PressKey stays held
// until ReleaseKey. Lookup by name accepts "o" for O, and an unknown name reads as not pressed.
TEST_F(InputTest, KeysArePressedForOneFrameAndHeldUntilReleased) {
    Play("0.02 key O");
    input->PressKey(KeyCode::Escape);
    Step();
    EXPECT_TRUE(input->GetKeyDown(KeyCode::O));
    EXPECT_TRUE(input->GetKeyDown("o"));
    EXPECT_TRUE(input->GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(input->GetKeyDown(KeyCode::P));
    EXPECT_FALSE(input->GetKeyDown("no such key"));
    Step();
    EXPECT_FALSE(input->GetKeyDown(KeyCode::O));
    EXPECT_FALSE(input->GetKey(KeyCode::O));  // the script's key went up on the next frame
    EXPECT_FALSE(input->GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input->GetKey(KeyCode::Escape));
    input->ReleaseKey(KeyCode::Escape);
    Step();
    EXPECT_FALSE(input->GetKey(KeyCode::Escape));
}

// What a game system can read from Input in one frame, keys included.
struct FrameReading {
    PointerFrame pointer;
    bool shiftDown, shiftHeld, escapeDown;
    bool operator==(const FrameReading&) const = default;
};

std::ostream& operator<<(std::ostream& os, const FrameReading& f) {
    return os << f.pointer << " shift " << f.shiftDown << f.shiftHeld << " escape " << f.escapeDown;
}

// Used for both the recording and the replay, so the two sides are read at the same point, right
// after the frame.
FrameReading Read(Engine& engine, Input& input, double step) {
    engine.Frame(step);
    return {{input.GetPointerDown(), input.GetPointerUp(), input.GetPointer(), input.pointerCancelled(),
             input.pointerPosition()},
            input.GetKeyDown(KeyCode::LeftShift),
            input.GetKey(KeyCode::LeftShift),
            input.GetKeyDown(KeyCode::Escape)};
}

// A session of uneven frames and every kind of producer trouble (presses while held, releases while
// not, several changes in one frame, a script of its own), recorded, and its text played into a
// fresh engine by its own steps: every frame reads the same.
TEST(InputRecording, ARecordingReplaysFrameForFrame) {
    // 0.0171234567 needs many digits, so a recording that rounded its steps would fail the exact
    // comparison below. The running sum passes 0.13 in the third frame (0.1331) and 0.2 in the
    // seventh (0.2130), where the script's tap and key come due.
    const double steps[] = {0.016, 0.0171234567, 0.1, 0.0149, 0.033, 0.016, 0.016, 0.016, 0.02, 0.05, 0.016, 0.016};
    std::vector<FrameReading> original;
    std::string text;
    {
        Engine engine{testing_support::FixtureSettings()};
        Input& input = *engine.AddModule(std::make_unique<Input>(engine.time()));
        std::vector<InputScriptEvent> script;
        std::string error;
        ASSERT_TRUE(ParseInputScript("0.13 tap 900 200\n0.2 key Escape", "s", 1080, 1920, script, error)) << error;
        input.PlayScript(std::move(script));
        // Recording starts before the first frame, so the recorded frames line up with the entries
        // of steps from index 0.
        input.recorder().Start({"v", 3, 1080, 1920, 60, {}});
        // One entry per step, called with the same index: a step added above needs a producer
        // here, even an empty one.
        std::function<void()> producers[] = {
            [&] { input.ReleasePointer({1, 1}); },  // nothing held: no event
            [&] {
                input.PressPointer({10, 10});
                input.ReleasePointer({20, 20});
                input.PressPointer({30, 30});
                input.MovePointer({40.25f, 40.5f});
            },
            [&] {},
            [&] { input.PressPointer({50, 50}); },  // held already: a move
            [&] { input.PressKey(KeyCode::LeftShift); },
            [&] {},
            [&] { input.CancelPointer(); },
            [&] {},
            [&] { input.ReleaseKey(KeyCode::LeftShift); },
            [&] {},
            [&] {},
            [&] {},
        };
        for (size_t f = 0; f < std::size(steps); ++f) {
            // The producer runs before the frame, so its events are queued when that frame takes
            // them up.
            producers[f]();
            original.push_back(Read(engine, input, steps[f]));
        }
        text = input.recorder().Text("frames");
    }
    InputScript recording;
    std::string error;
    ASSERT_TRUE(ParseInputScript(text, "rec", 1080, 1920, recording, error)) << error << "\n" << text;
    EXPECT_EQ(recording.frameCount(), static_cast<int64_t>(std::size(steps)));
    EXPECT_EQ(recording.endReason, "frames");
    Engine engine{testing_support::FixtureSettings()};
    Input& input = *engine.AddModule(std::make_unique<Input>(engine.time()));
    // Only the recorded events are played. The first engine's script and producers are not run
    // again, since their effects are already in the recording.
    input.PlayScript(recording.events);
    size_t f = 0;
    // A run stands for count frames of the same step, so f counts single frames across the runs.
    for (const FrameSteps& run : recording.frames)
        for (int64_t i = 0; i < run.count; ++i, ++f) {
            SCOPED_TRACE(f);
            EXPECT_EQ(run.step, steps[f]);
            ASSERT_LT(f, original.size());
            EXPECT_EQ(Read(engine, input, run.step), original[f]);
        }
    // Catches a replay that ends early, which the loop alone would not notice.
    EXPECT_EQ(f, original.size());
}

// Five eventless frames of 0.02 fold into "frame 0.02 5". The sixth holds the press, so it gets
// its own line, followed by the event at 6 * 0.02 = 0.120. The seventh starts a new line although
// its step is the same, and 0.03 is written with enough digits to give back the same double.
TEST(InputRecording, FramesWithoutEventsShareALine) {
    Engine engine{testing_support::FixtureSettings()};
    Input& input = *engine.AddModule(std::make_unique<Input>(engine.time()));
    input.recorder().Start({"v", 1, 1080, 1920, 50, {}});
    for (int f = 0; f < 5; ++f) engine.Frame(0.02);
    input.PressPointer({1, 2});
    engine.Frame(0.02);
    engine.Frame(0.02);
    engine.Frame(0.03);
    const std::string text = input.recorder().Text();
    EXPECT_NE(text.find("\nframe 0.02 5\nframe 0.02\n0.120 down 1 2\nframe 0.02\nframe 0.029999999999999999\n"),
              std::string::npos)
        << text;
    // Text without a reason writes no end line.
    EXPECT_EQ(text.find("end"), std::string::npos);
}

TEST_F(InputTest, GetInputIsTheEnginesModule) {
    EXPECT_EQ(&GetInput(), input);
}

// The window's policy for fingers and the mouse, seen through the pointer it produces.
class PointerTrackerTest : public InputTest {
protected:
    // Built after the InputTest base, so input already points to the module, and destroyed before
    // the engine that owns it.
    PointerTracker tracker{*input};
};

// Finger 2's down, move and lift leave no mark while finger 1 owns the pointer. The owner's lift
// also sets the final position, (160,130).
TEST_F(PointerTrackerTest, TheFirstFingerOwnsThePointerAndOthersAreIgnored) {
    tracker.FingerDown(1, {100, 100});
    tracker.FingerDown(2, {900, 900});
    EXPECT_EQ(Step(), (PointerFrame{true, false, true, false, {100, 100}}));
    tracker.FingerMoved(2, {800, 800});
    tracker.FingerUp(2, {800, 800});
    tracker.FingerMoved(1, {150, 120});
    EXPECT_EQ(Step(), (PointerFrame{false, false, true, false, {150, 120}}));
    tracker.FingerUp(1, {160, 130});
    EXPECT_EQ(Step(), (PointerFrame{false, true, false, false, {160, 130}}));
}

TEST_F(PointerTrackerTest, TheMouseCannotTakeOrMoveAFingersPointer) {
    tracker.FingerDown(7, {100, 100});
    tracker.MouseDown({500, 500});
    tracker.MouseMoved({600, 600});
    EXPECT_EQ(Step(), (PointerFrame{true, false, true, false, {100, 100}}));
    // A mouse release must not end a press that the finger owns.
    tracker.MouseUp({600, 600});
    EXPECT_TRUE(Step().held);
}

TEST_F(PointerTrackerTest, AFingerCannotTakeTheMousesPointer) {
    tracker.MouseDown({500, 500});
    tracker.FingerDown(1, {100, 100});
    tracker.FingerUp(1, {100, 100});
    EXPECT_EQ(Step(), (PointerFrame{true, false, true, false, {500, 500}}));
    tracker.MouseUp({510, 500});
    EXPECT_EQ(Step(), (PointerFrame{false, true, false, false, {510, 500}}));
}

// After the cancel finger 1 owns nothing, so its late lift gives no second up and does not move
// the pointer to (300,300).
TEST_F(PointerTrackerTest, CancelLetsGoAndTheLiftThatFollowsIsIgnored) {
    tracker.FingerDown(1, {100, 100});
    Step();
    tracker.Cancel();  // the window lost focus
    EXPECT_EQ(Step(), (PointerFrame{false, true, false, true, {100, 100}}));
    tracker.FingerUp(1, {300, 300});
    EXPECT_EQ(Step(), (PointerFrame{false, false, false, false, {100, 100}}));
    tracker.MouseDown({50, 50});  // and the pointer is free for the next contact
    EXPECT_TRUE(Step().down);
}

}  // namespace
