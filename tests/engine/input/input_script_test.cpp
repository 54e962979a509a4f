/*
 * Feeds script text to the parser and compares the events it returns, or the message it refuses
 * with. A good script gives one event per meaningful line, each with its time, kind, point or key
 * and source line. A bad one gives no events and an error that starts with the file name and, once
 * the file has been read, the line. The last two tests go through the file loader, which reports
 * under the path it was given.
 */
#include "engine/input/input_script.h"
#include "engine/storage/storage_support.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;
using Kind = InputScriptEvent::Kind;

namespace {

// The file name and the 1080x1920 screen are fixed here, and the expected messages below spell out
// both.
bool Parse(const std::string& text, std::vector<InputScriptEvent>& out, std::string& error) {
    return ParseInputScript(text, "play.txt", 1080, 1920, out, error);
}

TEST(InputScript, ReadsEveryEventKindWithTimesPositionsAndLines) {
    std::vector<InputScriptEvent> events;
    std::string error;
    // The text also covers a comment line, a blank line, a trailing comment before a CRLF ending,
    // a key name with a space, two events at the same time and a last line without a newline.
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
    ASSERT_EQ(events.size(), 6u);
    struct Expect {
        double time;
        Kind kind;
        Vector2 position;
        KeyCode key;
        int line;
    };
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
    // The two-line cases need state carried from line to line: the time of the line before and
    // whether the pointer is down.
    const Case cases[] = {
        {"abc down 1 2", "play.txt:1: \"abc\" is not a time in seconds"},
        {"-1 tap 1 2", "play.txt:1: \"-1\" is not a time in seconds"},
        {"2.0 tap 1 2\n1.0 tap 1 2", "play.txt:2: time 1.0 is earlier than the line before"},
        {"1.0", "play.txt:1: an event is missing after the time"},
        {"1.0 jump", "play.txt:1: unknown event \"jump\" (down, move, up, tap or key)"},
        {"1.0 DOWN 1 2", "play.txt:1: unknown event \"DOWN\""},
        {"1.0 down 540", "play.txt:1: down takes x and y"},
        {"1.0 tap 540 1500 7", "play.txt:1: tap takes x and y"},
        {"1.0 move 540 high", "play.txt:1: move takes x and y as numbers"},
        {"1.0 tap 1081 10", "play.txt:1: point (1081, 10) is off the 1080x1920 screen"},
        {"1.0 tap 10 -1", "play.txt:1: point (10, -1) is off the 1080x1920 screen"},
        {"1.0 down 1 2\n2.0 down 3 4", "play.txt:2: down while the pointer is already down"},
        {"1.0 up", "play.txt:1: up while the pointer is not down"},
        {"1.0 down 1 2\n2.0 up 1 2", "play.txt:2: up takes nothing after it"},
        {"1.0 down 1 2\n2.0 tap 3 4", "play.txt:2: tap while the pointer is down"},
        {"1.0 key", "play.txt:1: key needs a key name"},
        {"1.0 key Hyper", "play.txt:1: unknown key \"Hyper\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<InputScriptEvent> events;
        std::string error;
        EXPECT_FALSE(Parse(c.text, events, error));
        // Finding the message at position 0 makes this a starts-with test, so a case may leave off
        // the tail, as "DOWN" does with the list of known events.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        // Holds even where the first line was good, as in the double down: a failed parse hands
        // over no partial script.
        EXPECT_TRUE(events.empty());
    }
}

TEST(InputScript, LoadingAMissingFileNamesIt) {
    std::vector<InputScriptEvent> events;
    std::string error;
    EXPECT_FALSE(LoadInputScript("/nonexistent/play.txt", 1080, 1920, events, error));
    // No line number here, because no line was read.
    EXPECT_EQ(error, "/nonexistent/play.txt: cannot read the input script");
}

TEST(InputScript, LoadingAFileUsesItsNameInErrors) {
    const testing_support::TempDir dir;
    const std::string path = (dir / "bad_input_script.txt").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(path) << "1.0 tap 10 10\n2.0 swipe\n";
    std::vector<InputScriptEvent> events;
    std::string error;
    EXPECT_FALSE(LoadInputScript(path, 1080, 1920, events, error));
    EXPECT_EQ(error.rfind(path + ":2: unknown event \"swipe\"", 0), 0u) << error;
}

}  // namespace
