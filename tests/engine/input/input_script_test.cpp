/*
 * Checks the reader and writer of timed pointer and key events, both as plain scripts and as
 * recordings that add a header, saved values and frame steps. Good text goes through the parser
 * and the resulting events are compared field by field; bad text must return false, leave no
 * result behind and give a message that starts with the file name and, where one line is to blame,
 * its number. A round trip formats a header and events, parses the text and expects the same
 * values back. The last tests go through files on disk, where the path takes the place of the
 * name.
 */
#include "engine/input/input_script.h"
#include "engine/storage/storage_support.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;
using Kind = InputScriptEvent::Kind;

namespace {

// Fixes the name and the screen size that the expected messages below spell out, such as
// "play.txt:1" and "1080x1920"; changing either here breaks those cases.
bool Parse(const std::string& text, std::vector<InputScriptEvent>& out, std::string& error) {
    return ParseInputScript(text, "play.txt", 1080, 1920, out, error);
}

TEST(InputScript, ReadsEveryEventKindWithTimesPositionsAndLines) {
    std::vector<InputScriptEvent> events;
    std::string error;
    ASSERT_TRUE(
        Parse("# warm-up\n"
              "1.50 down 540 1500\n"
              "\n"
              "1.60 move 540 1300   # drag up\r\n"
              "4.00 up\n"
              "5 tap 900 200\n"
              "6.00 key O\n"
              "6.00 key left shift",
              events, error))
        << error;
    // Must stop the test on a mismatch: the loop below runs to events.size() and would read past
    // the six expected entries if more came back.
    ASSERT_EQ(events.size(), 6u);
    struct Expect {
        double time;
        Kind kind;
        Vector2 position;
        KeyCode key;
        int line;
    };
    // Events that carry no point or no key are expected to hold {0, 0} and KeyCode::None rather
    // than values left from the line before.
    const Expect expected[] = {
        {1.5, Kind::Down, {540, 1500}, KeyCode::None, 2}, {1.6, Kind::Move, {540, 1300}, KeyCode::None, 4},
        {4.0, Kind::Up, {0, 0}, KeyCode::None, 5},        {5.0, Kind::Tap, {900, 200}, KeyCode::None, 6},
        {6.0, Kind::Key, {0, 0}, KeyCode::O, 7},          {6.0, Kind::Key, {0, 0}, KeyCode::LeftShift, 8},
    };
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(events[i].time, expected[i].time);
        EXPECT_EQ(events[i].kind, expected[i].kind);
        EXPECT_EQ(events[i].position, expected[i].position);
        EXPECT_EQ(events[i].key, expected[i].key);
        EXPECT_EQ(events[i].line, expected[i].line);
    }
}

TEST(InputScript, BadLinesNameTheFileTheLineAndTheProblem) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Cases of two lines need a valid first line, since the rule under test depends on what came
    // before: an earlier time, or a pointer already down. 1081 is one past the screen's width.
    // "up" may stand alone or take both coordinates, so a single number after it is refused, while
    // "cancel" accepts nothing at all.
    const Case cases[] = {
        {"abc down 1 2", "play.txt:1: \"abc\" is not a time in seconds"},
        {"-1 tap 1 2", "play.txt:1: \"-1\" is not a time in seconds"},
        {"2.0 tap 1 2\n1.0 tap 1 2", "play.txt:2: time 1.0 is earlier than the line before"},
        {"1.0", "play.txt:1: an event is missing after the time"},
        {"1.0 jump", "play.txt:1: unknown event \"jump\" (down, move, up, cancel, tap, key, keydown or keyup)"},
        {"1.0 DOWN 1 2", "play.txt:1: unknown event \"DOWN\""},
        {"1.0 down 540", "play.txt:1: down takes x and y"},
        {"1.0 tap 540 1500 7", "play.txt:1: tap takes x and y"},
        {"1.0 move 540 high", "play.txt:1: move takes x and y as numbers"},
        {"1.0 tap 1081 10", "play.txt:1: point (1081, 10) is off the 1080x1920 screen"},
        {"1.0 tap 10 -1", "play.txt:1: point (10, -1) is off the 1080x1920 screen"},
        {"1.0 down 1 2\n2.0 down 3 4", "play.txt:2: down while the pointer is already down"},
        {"1.0 up", "play.txt:1: up while the pointer is not down"},
        {"1.0 down 1 2\n2.0 up 1", "play.txt:2: up takes x and y"},
        {"1.0 down 1 2\n2.0 cancel 1 2", "play.txt:2: cancel takes nothing after it"},
        {"1.0 cancel", "play.txt:1: cancel while the pointer is not down"},
        {"1.0 frame 0.02", "play.txt:1: unknown event \"frame\""},
        {"frame 0.02", "play.txt:1: \"frame\" belongs in a recording, whose first line is \"soulgate-replay 1\""},
        {"1.0 down 1 2\n2.0 tap 3 4", "play.txt:2: tap while the pointer is down"},
        {"1.0 key", "play.txt:1: key needs a key name"},
        {"1.0 key Hyper", "play.txt:1: unknown key \"Hyper\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<InputScriptEvent> events;
        std::string error;
        EXPECT_FALSE(Parse(c.text, events, error));
        // rfind with position 0 can match only at the start, so this is a prefix test. It lets the
        // "DOWN" case leave out the list of known events that the "jump" case spells out.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        // Holds even when an earlier line was good: in "2.0 tap 1 2\n1.0 tap 1 2" the first tap is
        // valid, yet the caller gets no events.
        EXPECT_TRUE(events.empty());
    }
}

constexpr const char* kHeader = "soulgate-replay 1\nversion v1\nseed 7\nscreen 540x960\nfps 30\n";

TEST(Recording, ReadsItsHeaderSaveFramesAndTheFramesOfItsEvents) {
    // Keys are percent-escaped (%20 is a space, %25 a percent sign), text values are Base64, and
    // "-" stands for an empty text. A frame line gives a step and an optional count, which is 1
    // when left out.
    const std::string text = std::string(kHeader) +
                             "save int game.sound.state 1\n"
                             "save real odd%20key%25 0.10000000000000001\n"
                             "save text saveKey SGk=\n"
                             "save text empty -\n"
                             "frame 0.016666666666666666 3\n"
                             "0.050 down 500 900\n"
                             "frame 0.0171\n"
                             "0.067 up 500.25 899.5\n"
                             "0.067 keydown Left Shift\n"
                             "end quit\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(ParseInputScript(text, "rec.txt", 1080, 1920, script, error)) << error;
    // Stops here if there is no header, because the next line dereferences it.
    ASSERT_TRUE(script.recording);
    const RecordingHeader& h = *script.recording;
    EXPECT_EQ(h.version, "v1");
    EXPECT_EQ(h.seed, 7u);
    EXPECT_EQ(h.screenWidth, 540);
    EXPECT_EQ(h.screenHeight, 960);
    EXPECT_EQ(h.fps, 30);
    ASSERT_EQ(h.save.size(), 4u);
    EXPECT_EQ(h.save[0].first, "game.sound.state");
    EXPECT_EQ(h.save[0].second.integer, 1);
    EXPECT_EQ(h.save[1].first, "odd key%");
    // An exact comparison is right here: the 17 digits in the text read back as the same double as
    // the literal 0.1.
    EXPECT_EQ(h.save[1].second.real, 0.1);
    EXPECT_EQ(h.save[2].second.text, "Hi");
    EXPECT_EQ(h.save[3].second.kind, StoredValue::Kind::Text);
    EXPECT_EQ(h.save[3].second.text, "");
    ASSERT_EQ(script.frames.size(), 2u);
    EXPECT_EQ(script.frames[0].count, 3);
    EXPECT_EQ(script.frames[1].step, 0.0171);
    // Counts frames, not frame lines: 3 from the first line and 1 from the second.
    EXPECT_EQ(script.frameCount(), 4);
    ASSERT_EQ(script.events.size(), 3u);
    // An event's frame is the number of frames listed above it: 3 for the down, then 3 + 1 = 4 for
    // the two events after the second frame line.
    EXPECT_EQ(script.events[0].frame, 3);
    EXPECT_EQ(script.events[1].frame, 4);
    EXPECT_EQ(script.events[1].kind, Kind::Up);
    // Tells an "up" written with coordinates from a bare one, whose position would be {0, 0}
    // either way.
    EXPECT_TRUE(script.events[1].hasPosition);
    EXPECT_EQ(script.events[1].position, (Vector2{500.25f, 899.5f}));
    EXPECT_EQ(script.events[2].kind, Kind::KeyDown);
    EXPECT_EQ(script.events[2].key, KeyCode::LeftShift);
    EXPECT_EQ(script.endReason, "quit");
}

TEST(Recording, BrokenRecordingsNameTheLineAndTheProblem) {
    struct Case {
        std::string text;
        const char* message;
    };
    // A std::string copy, so that the cases can append literals with +.
    const std::string h = kHeader;
    const Case cases[] = {
        {"soulgate-replay 2\n", "rec.txt:1: a recording of format 2; this build reads format 1"},
        {"soulgate-replay 1\nversion v1\nframe 0.1\n", "rec.txt:3: the recording's header has no \"seed\" line"},
        {"soulgate-replay 1\nversion v1\n", "rec.txt: the recording's header has no \"seed\" line"},
        {h + "seed 8\n", "rec.txt:6: a second \"seed\" line"},
        {h + "screen 0x960\n", "rec.txt:6: a second \"screen\" line"},
        {"soulgate-replay 1\nscreen 0x960\n", "rec.txt:2: screen takes WIDTHxHEIGHT"},
        {h + "1.0 tap 1 2\n", "rec.txt:6: an event before the first frame"},
        {h + "frame 0.1\n1.0 tap 600 2\n", "rec.txt:7: point (600, 2) is off the 540x960 screen"},
        {h + "frame 0.1\nseed 3\n", "rec.txt:7: \"seed\" belongs in the header, before the frames"},
        {h + "frame -0.1\n", "rec.txt:6: frame takes the step in seconds"},
        {h + "frame 0.1 0\n", "rec.txt:6: frame takes the step in seconds"},
        {h + "frame 0.1 1099511627776\nframe 0.1 1\n", "rec.txt:7: more frames than any run lasts"},
        {h + "frame 0.1\nend quit\nframe 0.1\n", "rec.txt:8: nothing may follow the \"end\" line"},
        {h + "save blob k 1\n", "rec.txt:6: save: \"blob k 1\" is not an int, real or text value"},
        {h + "save int k 1.5\n", "rec.txt:6: save: \"int k 1.5\" is not an int"},
        {h + "save text k %%%\n", "rec.txt:6: save: the text of k is not Base64"},
        {h + "save int k%2 1\n", "rec.txt:6: save: the key has a broken %-escape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        InputScript script;
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.text, "rec.txt", 1080, 1920, script, error));
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        // The header must be withheld on failure even where it was complete and the fault came
        // later.
        EXPECT_FALSE(script.recording);
    }
}

TEST(Recording, EveryEventAndHeaderIsReadBackAsWritten) {
    RecordingHeader h;
    h.version = "abc-dirty-0123";
    // The largest 64-bit unsigned value, which would not survive a trip through a signed integer
    // or a double.
    h.seed = 18446744073709551615u;
    // The key holds a space and a '#', which would otherwise split the line or start a comment.
    // The text has an explicit length of 11 because without it the string would end at the
    // embedded zero byte, after 5.
    h.save = {{"a key#1", {StoredValue::Kind::Float, 0, 1.0 / 3, {}}},
              {"text", {StoredValue::Kind::Text, 0, 0, std::string("line\n\0bytes", 11)}}};
    // The only frame line, placed before the events, so each of them must come back with frame 1.
    std::string text = FormatRecordingHeader(h) + "frame 0.5\n";
    std::vector<InputScriptEvent> written;
    // Appends each event to both the expected list and the text, which keeps the two in the same
    // order for the comparison by index.
    auto add = [&](Kind kind, Vector2 p, bool hasPosition, KeyCode key) {
        InputScriptEvent e;
        e.time = 0.5;
        e.kind = kind;
        e.position = p;
        e.hasPosition = hasPosition;
        e.key = key;
        written.push_back(e);
        text += FormatScriptEvent(e) + "\n";
    };
    // The order has to be a legal script: each Down is ended by an Up or a Cancel before the next
    // Down or Tap. A Move is accepted with the pointer up. The Up events come both with and
    // without a position, to show that hasPosition survives.
    add(Kind::Move, {1.0f / 3, 0.1f}, true, KeyCode::None);
    add(Kind::Down, {1079.99f, 1919.5f}, true, KeyCode::None);
    add(Kind::Up, {3, 4}, true, KeyCode::None);
    add(Kind::Down, {0, 0}, true, KeyCode::None);
    add(Kind::Up, {0, 0}, false, KeyCode::None);
    add(Kind::Tap, {5, 6}, true, KeyCode::None);
    add(Kind::Down, {7, 8}, true, KeyCode::None);
    add(Kind::Cancel, {0, 0}, false, KeyCode::None);
    add(Kind::Key, {0, 0}, false, KeyCode::Alpha0);
    add(Kind::KeyDown, {0, 0}, false, KeyCode::RightShift);
    add(Kind::KeyUp, {0, 0}, false, KeyCode::RightShift);
    InputScript script;
    std::string error;
    ASSERT_TRUE(ParseInputScript(text, "rec.txt", 1080, 1920, script, error)) << error << "\n" << text;
    EXPECT_EQ(script.recording->version, h.version);
    EXPECT_EQ(script.recording->seed, h.seed);
    ASSERT_EQ(script.recording->save.size(), 2u);
    EXPECT_EQ(script.recording->save[0].first, "a key#1");
    EXPECT_EQ(script.recording->save[0].second.real, 1.0 / 3);
    EXPECT_EQ(script.recording->save[1].second.text, h.save[1].second.text);
    // Guards the indexing of script.events in the loop, which runs to written.size().
    ASSERT_EQ(script.events.size(), written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(FormatScriptEvent(written[i]));
        EXPECT_EQ(script.events[i].kind, written[i].kind);
        EXPECT_EQ(script.events[i].position, written[i].position);
        EXPECT_EQ(script.events[i].hasPosition, written[i].hasPosition);
        EXPECT_EQ(script.events[i].key, written[i].key);
        EXPECT_EQ(script.events[i].frame, 1);
    }
}

TEST(InputScript, LoadingAMissingFileNamesIt) {
    std::vector<InputScriptEvent> events;
    std::string error;
    EXPECT_FALSE(LoadInputScript("/nonexistent/play.txt", 1080, 1920, events, error));
    // The whole message is compared, and it has no line number since nothing was read.
    EXPECT_EQ(error, "/nonexistent/play.txt: cannot read the input script");
}

TEST(InputScript, LoadingAFileUsesItsNameInErrors) {
    const testing_support::TempDir dir;
    const std::string path = (dir / "bad_input_script.txt").string();
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before it is loaded.
    std::ofstream(path) << "1.0 tap 10 10\n2.0 swipe\n";
    std::vector<InputScriptEvent> events;
    std::string error;
    EXPECT_FALSE(LoadInputScript(path, 1080, 1920, events, error));
    EXPECT_EQ(error.rfind(path + ":2: unknown event \"swipe\"", 0), 0u) << error;
}

}  // namespace
