/*
 * Reads and writes the text format of input scripts and recordings. ParseInputScript splits the
 * text into lines and hands them in order to a Parser, which fills an InputScript and stops at the
 * first bad line with a message naming file and line. The first line with words on it decides the
 * kind: the recording mark opens a recording, with a header, frame runs and events tied to frames;
 * otherwise the text is a plain script of timed events. FormatRecordingHeader and
 * FormatScriptEvent write what the parser reads, so a change to the syntax has to be made on both
 * sides.
 */
#include "engine/input/input_script.h"

#include "engine/storage/base64.h"

#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

constexpr std::string_view kRecordingMark = "soulgate-replay";
constexpr int kRecordingFormat = 1;
// A frame longer than this is no frame of a run (the window clamps to a tenth of a second).
constexpr double kLongestStep = 60;
constexpr int64_t kMostFrames = int64_t{1} << 40;

// The words are views into `line` and live no longer than its text. Runs of blanks give no empty
// words: "  0.5 down  10 20 " yields four, the blank at the end being dropped by the `i > start`
// test.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word has to be a number: "1.5x" leaves `end` at the x and fails, an empty word leaves
// it at the start. The copy gives strtod the terminating zero that a view lacks. Infinity and NaN
// pass here, which saved reals need; Number turns them away.
bool AnyNumber(std::string_view word, double& out) {
    std::string s(word);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end != s.c_str() && *end == '\0';
}

bool Number(std::string_view word, double& out) { return AnyNumber(word, out) && std::isfinite(out); }

bool Whole(std::string_view word, int64_t low, int64_t high, int64_t& out) {
    std::string s(word);
    // strtoll by itself would skip leading blanks and take a plus sign; the first character rules
    // that out. A lone "-" gets past this test but fails below, where `end` still points at it.
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-')) return false;
    char* end = nullptr;
    // strtoll reports overflow through errno and does not clear it on success, so an old value
    // would look like a failure.
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    out = v;
    return true;
}

bool Unsigned(std::string_view word, uint64_t& out) {
    std::string s(word);
    // A minus sign must not reach strtoull, which would accept "-1" and wrap it to
    // 18446744073709551615.
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(s.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

// Keys go into one word: spaces, '#', '%' and bytes outside printable ASCII as %XX.
std::string EscapeKey(std::string_view key) {
    std::string out;
    for (unsigned char c : key) {
        // A blank would split the key into two words, a '#' would start a comment, and a bare '%'
        // would read back as an escape. "high score" becomes "high%20score".
        if (c <= ' ' || c >= 0x7f || c == '%' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::optional<std::string> UnescapeKey(std::string_view word) {
    std::string out;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            out += word[i];
            continue;
        }
        // Both hex digits are checked first, so std::stoi has a valid number to read and cannot
        // throw. "%4" at the end of a word is refused, as i + 2 is past the last character.
        if (i + 2 >= word.size() || !std::isxdigit(static_cast<unsigned char>(word[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(word[i + 2])))
            return std::nullopt;
        out += static_cast<char>(std::stoi(std::string(word.substr(i + 1, 2)), nullptr, 16));
        i += 2;
    }
    return out;
}

std::string Rest(const std::vector<std::string_view>& words, size_t from) {
    std::string s;
    for (size_t i = from; i < words.size(); ++i) s += (i > from ? " " : "") + std::string(words[i]);
    return s;
}

bool IsRecordingWord(std::string_view w) {
    return w == "version" || w == "seed" || w == "screen" || w == "fps" || w == "save" || w == "frame" ||
           w == "end" || w == kRecordingMark;
}

// Takes the lines one at a time and carries over what they mean for later ones: the kind of text,
// the last time, whether the pointer is down, the frames so far. It holds references to the file
// name and the output, which have to outlive it.
class Parser {
public:
    Parser(const std::string& file, int w, int h, InputScript& out) : file_(file), width_(w), height_(h), out_(out) {}

    bool Line(std::string_view text, int lineNumber, std::string& error) {
        line_ = lineNumber;
        if (size_t hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
        auto words = Words(text);
        if (words.empty()) return true;
        // Blank and comment lines have returned above, so they may stand before the mark. A later
        // mark skips this branch and is refused further down.
        if (!started_) {
            started_ = true;
            if (words[0] == kRecordingMark) {
                int64_t format = 0;
                if (words.size() != 2 || !Whole(words[1], 0, INT_MAX, format) || format != kRecordingFormat)
                    return Fail(error, "a recording of format " + Rest(words, 1) + "; this build reads format " +
                                           std::to_string(kRecordingFormat));
                out_.recording.emplace();
                return true;
            }
        }
        if (ended_) return Fail(error, "nothing may follow the \"end\" line");
        if (IsRecordingWord(words[0])) {
            if (!out_.recording)
                return Fail(error, "\"" + std::string(words[0]) + "\" belongs in a recording, whose first line is \"" +
                                       std::string(kRecordingMark) + " 1\"");
            return RecordingLine(words, error);
        }
        return EventLine(words, error);
    }

    // Covers a recording without frames, since the header is otherwise checked at the first frame
    // line. A plain script has nothing to check here, and a text without a single event is a valid
    // empty one.
    bool Finish(std::string& error) {
        line_ = 0;  // what is missing is on no line
        return !out_.recording || headerDone_ || CheckHeader(error);
    }

private:
    bool CheckHeader(std::string& error) {
        // seen_ reads like "version seed ", with a space after each name. No needed name ends in
        // another, so searching for "seed " cannot match inside a different one.
        for (const char* needed : {"version", "seed", "screen", "fps"})
            if (seen_.find(std::string(needed) + " ") == std::string::npos)
                return Fail(error, std::string("the recording's header has no \"") + needed + "\" line");
        headerDone_ = true;
        return true;
    }

    bool RecordingLine(const std::vector<std::string_view>& words, std::string& error) {
        RecordingHeader& h = *out_.recording;
        const std::string_view verb = words[0];
        const size_t args = words.size() - 1;
        if (verb == "frame") {
            if (!headerDone_ && !CheckHeader(error)) return false;
            double step = 0;
            int64_t count = 1;
            if (args < 1 || args > 2 || !Number(words[1], step) || step < 0 || step > kLongestStep ||
                (args == 2 && !Whole(words[2], 1, kMostFrames, count)))
                return Fail(error, "frame takes the step in seconds (0 to 60) and a count of frames");
            // Both numbers are at most kMostFrames, 2^40, so the sum stays within 2^41 and cannot
            // overflow before the test.
            if (total_ + count > kMostFrames) return Fail(error, "more frames than any run lasts");
            total_ += count;
            out_.frames.push_back({step, count});
            return true;
        }
        if (verb == "end") {
            if (args != 1) return Fail(error, "end takes the run's exit reason");
            out_.endReason = std::string(words[1]);
            ended_ = true;
            return true;
        }
        if (headerDone_) return Fail(error, "\"" + std::string(verb) + "\" belongs in the header, before the frames");
        if (verb == kRecordingMark) return Fail(error, "a second \"" + std::string(kRecordingMark) + "\" line");
        if (verb != "save") {
            if (seen_.find(std::string(verb) + " ") != std::string::npos)
                return Fail(error, "a second \"" + std::string(verb) + "\" line");
            seen_ += std::string(verb) + " ";
        }
        if (verb == "version") {
            if (args != 1) return Fail(error, "version takes one word");
            h.version = std::string(words[1]);
        } else if (verb == "seed") {
            if (args != 1 || !Unsigned(words[1], h.seed)) return Fail(error, "seed takes a whole number");
        } else if (verb == "screen") {
            // Without exactly one argument the view is empty, has no 'x' and ends in the error
            // below. "1280x720" splits at 4 into 1280 and 720.
            const std::string_view v = args == 1 ? words[1] : std::string_view();
            const size_t x = v.find('x');
            int64_t w = 0, ht = 0;
            if (x == std::string_view::npos || !Whole(v.substr(0, x), 1, 16384, w) || !Whole(v.substr(x + 1), 1, 16384, ht))
                return Fail(error, "screen takes WIDTHxHEIGHT up to 16384 a side");
            // The recorded size replaces the one the caller passed, so points are checked against
            // the screen they were recorded on. The header has to be complete before the first
            // frame, and events need a frame, so no point is checked too early.
            h.screenWidth = width_ = static_cast<int>(w);
            h.screenHeight = height_ = static_cast<int>(ht);
        } else if (verb == "fps") {
            int64_t fps = 0;
            if (args != 1 || !Whole(words[1], 1, 1000, fps)) return Fail(error, "fps takes 1 to 1000");
            h.fps = static_cast<int>(fps);
        } else {  // save
            if (args != 3) return Fail(error, "save takes a kind (int, real or text), a key and a value");
            auto key = UnescapeKey(words[2]);
            if (!key) return Fail(error, "save: the key has a broken %-escape");
            StoredValue v;
            int64_t i = 0;
            if (words[1] == "int" && Whole(words[3], INT64_MIN, INT64_MAX, i)) {
                v = {StoredValue::Kind::Int, i, 0, {}};
            } else if (words[1] == "real" && AnyNumber(words[3], v.real)) {
                v.kind = StoredValue::Kind::Float;
            } else if (words[1] == "text") {
                // An empty text is written as "-", because an empty word would vanish and leave
                // the line one argument short.
                auto text = Base64Decode(words[3] == "-" ? std::string_view() : words[3]);
                if (!text) return Fail(error, "save: the text of " + *key + " is not Base64");
                v.kind = StoredValue::Kind::Text;
                v.text = std::move(*text);
            } else {
                return Fail(error, "save: \"" + Rest(words, 1) + "\" is not an int, real or text value");
            }
            h.save.emplace_back(std::move(*key), std::move(v));
        }
        return true;
    }

    bool EventLine(const std::vector<std::string_view>& words, std::string& error) {
        InputScriptEvent e;
        e.line = line_;
        if (!Number(words[0], e.time) || e.time < 0)
            return Fail(error, "\"" + std::string(words[0]) + "\" is not a time in seconds");
        // Equal times pass, since written times are rounded to a millisecond and neighbours can
        // come out alike. The order matters to Input::FeedScript, which stops at the first event
        // not yet due.
        if (e.time < lastTime_)
            return Fail(error, "time " + std::string(words[0]) + " is earlier than the line before");
        if (words.size() < 2) return Fail(error, "an event is missing after the time");
        if (out_.recording) {
            if (total_ == 0) return Fail(error, "an event before the first frame");
            // An event belongs to the last frame begun above it: after "frame 0.02 2" and "frame
            // 0.02" it gets frame 3. Input plays such an event by this number and not by its time.
            e.frame = total_;
        }

        std::string_view verb = words[1];
        size_t args = words.size() - 2;
        if (verb == "down" || verb == "move" || verb == "tap" || (verb == "up" && args > 0)) {
            e.kind = verb == "down"   ? InputScriptEvent::Kind::Down
                     : verb == "move" ? InputScriptEvent::Kind::Move
                     : verb == "tap"  ? InputScriptEvent::Kind::Tap
                                      : InputScriptEvent::Kind::Up;
            if (args != 2) return Fail(error, std::string(verb) + " takes x and y");
            if (!Point(words, e, error)) return false;
            // held_ follows the pointer through the script so that a down and its up or cancel
            // alternate. A move is allowed either way, and a tap, being a press and release of its
            // own, needs the pointer up. Keys are not tracked here; Input::Apply drops their
            // repeats.
            if (e.kind == InputScriptEvent::Kind::Down) {
                if (held_) return Fail(error, "down while the pointer is already down");
                held_ = true;
            } else if (e.kind == InputScriptEvent::Kind::Tap && held_) {
                return Fail(error, "tap while the pointer is down (lift it first)");
            } else if (e.kind == InputScriptEvent::Kind::Up) {
                if (!held_) return Fail(error, "up while the pointer is not down");
                held_ = false;
            }
        } else if (verb == "up" || verb == "cancel") {
            if (args != 0) return Fail(error, std::string(verb) + " takes nothing after it");
            if (!held_) return Fail(error, std::string(verb) + " while the pointer is not down");
            e.kind = verb == "up" ? InputScriptEvent::Kind::Up : InputScriptEvent::Kind::Cancel;
            held_ = false;
        } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
            if (args == 0) return Fail(error, std::string(verb) + " needs a key name, e.g. \"key O\"");
            // Names may hold spaces ("Left Shift"): the rest of the line is the name.
            std::string name = Rest(words, 2);
            e.kind = verb == "key"       ? InputScriptEvent::Kind::Key
                     : verb == "keydown" ? InputScriptEvent::Kind::KeyDown
                                         : InputScriptEvent::Kind::KeyUp;
            e.key = KeyFromName(name);
            if (e.key == KeyCode::None) return Fail(error, "unknown key \"" + name + "\"");
        } else {
            return Fail(error, "unknown event \"" + std::string(verb) +
                                   "\" (down, move, up, cancel, tap, key, keydown or keyup)");
        }
        lastTime_ = e.time;
        out_.events.push_back(e);
        return true;
    }

    // Reads words 2 and 3, so the caller has to have checked the argument count. The far edges
    // count as on the screen: on 1280x720 the point (1280, 720) passes and (1281, 0) does not.
    bool Point(const std::vector<std::string_view>& words, InputScriptEvent& e, std::string& error) const {
        double x, y;
        if (!Number(words[2], x) || !Number(words[3], y))
            return Fail(error, std::string(words[1]) + " takes x and y as numbers");
        if (x < 0 || y < 0 || x > width_ || y > height_)
            return Fail(error, "point (" + std::string(words[2]) + ", " + std::string(words[3]) + ") is off the " +
                                   std::to_string(width_) + "x" + std::to_string(height_) + " screen");
        e.position = {static_cast<float>(x), static_cast<float>(y)};
        e.hasPosition = true;
        return true;
    }

    bool Fail(std::string& error, const std::string& reason) const {
        // Gives "run.txt:12: reason", or "run.txt: reason" when line_ is 0. Returning false lets
        // callers fail in one statement.
        error = file_ + (line_ > 0 ? ":" + std::to_string(line_) : std::string()) + ": " + reason;
        return false;
    }

    const std::string& file_;
    int width_, height_;
    InputScript& out_;
    int line_ = 0;
    double lastTime_ = 0;
    bool held_ = false;
    bool started_ = false, headerDone_ = false, ended_ = false;
    std::string seen_;  // the header's lines so far, by name
    int64_t total_ = 0;  // a recording's frames so far
};

}  // namespace

int64_t InputScript::frameCount() const {
    int64_t n = 0;
    for (const FrameSteps& f : frames) n += f.count;
    return n;
}

bool ParseInputScript(std::string_view text, const std::string& fileName, int screenWidth, int screenHeight,
                      InputScript& out, std::string& error) {
    out = {};
    Parser parser(fileName, screenWidth, screenHeight, out);
    int lineNumber = 0;
    size_t start = 0;
    bool ok = true;
    // With `<=` a last line without a newline is read, and after a closing newline one empty line
    // follows that does nothing. `start` then becomes size + 1, which ends the loop.
    while (ok && start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ok = parser.Line(line, ++lineNumber, error);
        start = end + 1;
    }
    if (ok) ok = parser.Finish(error);
    // A failed parse leaves no half-filled script behind, just `error`.
    if (!ok) out = {};
    return ok;
}

// Keeps the events and drops the header, frame runs and end reason. Events of a recording still
// carry their frame numbers. After a failure the list is empty.
bool ParseInputScript(std::string_view text, const std::string& fileName, int screenWidth, int screenHeight,
                      std::vector<InputScriptEvent>& out, std::string& error) {
    InputScript script;
    const bool ok = ParseInputScript(text, fileName, screenWidth, screenHeight, script, error);
    out = std::move(script.events);
    return ok;
}

bool LoadInputScript(const std::string& path, int screenWidth, int screenHeight, InputScript& out,
                     std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the input script";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseInputScript(text.str(), path, screenWidth, screenHeight, out, error);
}

bool LoadInputScript(const std::string& path, int screenWidth, int screenHeight,
                     std::vector<InputScriptEvent>& out, std::string& error) {
    InputScript script;
    const bool ok = LoadInputScript(path, screenWidth, screenHeight, script, error);
    out = std::move(script.events);
    return ok;
}

// Writes one line without its newline, which InputRecorder::Text adds. The time is rounded to
// three decimals, 1.23456 becoming 1.235; in a recording the frame lines above the event fix when
// it plays, so the rounding shifts nothing.
std::string FormatScriptEvent(const InputScriptEvent& e) {
    char head[64];
    std::snprintf(head, sizeof head, "%.3f ", e.time);
    std::string line = head;
    auto point = [&](const char* verb) {
        // Nine digits give a float back exactly.
        char p[80];
        std::snprintf(p, sizeof p, "%s %.9g %.9g", verb, static_cast<double>(e.position.x),
                      static_cast<double>(e.position.y));
        line += p;
    };
    using K = InputScriptEvent::Kind;
    switch (e.kind) {
        case K::Down:
            point("down");
            break;
        case K::Move:
            point("move");
            break;
        case K::Tap:
            point("tap");
            break;
        case K::Up:
            if (e.hasPosition) point("up");
            else line += "up";
            break;
        case K::Cancel:
            line += "cancel";
            break;
        case K::Key:
            line += "key " + std::string(KeyName(e.key));
            break;
        case K::KeyDown:
            line += "keydown " + std::string(KeyName(e.key));
            break;
        case K::KeyUp:
            line += "keyup " + std::string(KeyName(e.key));
            break;
    }
    return line;
}

// Writes the mark line and the four lines CheckHeader asks for, then the saved values in their
// order. The version has to be a single word, or the parser refuses its line.
std::string FormatRecordingHeader(const RecordingHeader& h) {
    char line[160];
    std::string out = std::string(kRecordingMark) + " " + std::to_string(kRecordingFormat) + "\n";
    out += "version " + h.version + "\n";
    std::snprintf(line, sizeof line, "seed %" PRIu64 "\nscreen %dx%d\nfps %d\n", h.seed, h.screenWidth,
                  h.screenHeight, h.fps);
    out += line;
    for (const auto& [key, v] : h.save) {
        switch (v.kind) {
            case StoredValue::Kind::Int:
                out += "save int " + EscapeKey(key) + " " + std::to_string(v.integer) + "\n";
                break;
            case StoredValue::Kind::Float:
                std::snprintf(line, sizeof line, "%.17g", v.real);
                out += "save real " + EscapeKey(key) + " " + line + "\n";
                break;
            case StoredValue::Kind::Text:
                out += "save text " + EscapeKey(key) + " " + (v.text.empty() ? "-" : Base64Encode(v.text)) + "\n";
                break;
            // A deleted key gets no line, so the parsed recording does not mention it.
            case StoredValue::Kind::Deleted:
                break;
        }
    }
    return out;
}

}  // namespace engine
