/*
 * Reads timed pointer and key events out of text. LoadInputScript reads a whole file and hands it
 * to ParseInputScript, which cuts the text into lines and feeds them in order to one Parser. The
 * Parser carries the last event's time and the pointer's held state from line to line, so an event
 * is checked against the ones before it. The first bad line ends the parse with a message and an
 * emptied list, so a failed parse leaves no partial script.
 */
#include "engine/input/input_script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// The words are views into the line and are valid only as long as its text. Runs of whitespace
// produce no empty words.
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

bool Number(std::string_view word, double& out) {
    std::string s(word);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole word must be used up and the value finite: "1.5x" stops at the x and fails, and
    // "1e999" overflows to infinity and fails.
    return end != s.c_str() && *end == '\0' && std::isfinite(out);
}

class Parser {
public:
    Parser(const std::string& file, int w, int h) : file_(file), width_(w), height_(h) {}

    bool Line(std::string_view text, int lineNumber, std::vector<InputScriptEvent>& out, std::string& error) {
        line_ = lineNumber;
        // Cut before the split, so a comment may follow an event, and a line holding only a
        // comment has no words and passes.
        if (size_t hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
        auto words = Words(text);
        if (words.empty()) return true;

        InputScriptEvent e;
        e.line = lineNumber;
        if (!Number(words[0], e.time) || e.time < 0)
            return Fail(error, "\"" + std::string(words[0]) + "\" is not a time in seconds");
        // Equal times pass, so several events can share one moment and keep the order of their
        // lines.
        if (e.time < lastTime_)
            return Fail(error, "time " + std::string(words[0]) + " is earlier than the line before");
        if (words.size() < 2) return Fail(error, "an event is missing after the time");

        std::string_view verb = words[1];
        size_t args = words.size() - 2;
        if (verb == "down" || verb == "move" || verb == "tap") {
            e.kind = verb == "down"   ? InputScriptEvent::Kind::Down
                     : verb == "move" ? InputScriptEvent::Kind::Move
                                      : InputScriptEvent::Kind::Tap;
            if (args != 2) return Fail(error, std::string(verb) + " takes x and y");
            double x, y;
            if (!Number(words[2], x) || !Number(words[3], y))
                return Fail(error, std::string(verb) + " takes x and y as numbers");
            // The edges count as on the screen: at a width of 1080, x = 1080 passes and 1080.5
            // fails.
            if (x < 0 || y < 0 || x > width_ || y > height_)
                return Fail(error, "point (" + std::string(words[2]) + ", " + std::string(words[3]) +
                                       ") is off the " + std::to_string(width_) + "x" +
                                       std::to_string(height_) + " screen");
            e.position = {static_cast<float>(x), static_cast<float>(y)};
            if (e.kind == InputScriptEvent::Kind::Down) {
                // held_ follows the script's own down and up lines. A move is accepted in either
                // state, and a tap needs it false and leaves it so.
                if (held_) return Fail(error, "down while the pointer is already down");
                held_ = true;
            } else if (e.kind == InputScriptEvent::Kind::Tap && held_) {
                return Fail(error, "tap while the pointer is down (lift it first)");
            }
        } else if (verb == "up") {
            if (args != 0) return Fail(error, "up takes nothing after it");
            if (!held_) return Fail(error, "up while the pointer is not down");
            e.kind = InputScriptEvent::Kind::Up;
            held_ = false;
        } else if (verb == "key") {
            if (args == 0) return Fail(error, "key needs a key name, e.g. \"key O\"");
            // Names may hold spaces ("Left Shift"): the rest of the line is the name.
            std::string name(words[2]);
            // Joins with single spaces however the line was spaced, since the names in the key
            // table are written that way.
            for (size_t i = 3; i < words.size(); ++i) name += " " + std::string(words[i]);
            e.kind = InputScriptEvent::Kind::Key;
            e.key = KeyFromName(name);
            if (e.key == KeyCode::None) return Fail(error, "unknown key \"" + name + "\"");
        } else {
            return Fail(error, "unknown event \"" + std::string(verb) + "\" (down, move, up, tap or key)");
        }
        lastTime_ = e.time;
        out.push_back(e);
        return true;
    }

private:
    // Always returns false, so a check can set the message and leave in one statement.
    bool Fail(std::string& error, const std::string& reason) const {
        error = file_ + ":" + std::to_string(line_) + ": " + reason;
        return false;
    }

    // A reference, so the caller's file name must outlive the parser.
    const std::string& file_;
    int width_, height_;
    int line_ = 0;
    double lastTime_ = 0;
    bool held_ = false;
};

}  // namespace

bool ParseInputScript(std::string_view text, const std::string& fileName, int screenWidth, int screenHeight,
                      std::vector<InputScriptEvent>& out, std::string& error) {
    out.clear();
    Parser parser(fileName, screenWidth, screenHeight);
    int lineNumber = 0;
    size_t start = 0;
    // With <=, text ending in a newline yields one more, empty line, which the parser skips. After
    // the last line, start becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!parser.Line(line, ++lineNumber, out, error)) {
            out.clear();
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool LoadInputScript(const std::string& path, int screenWidth, int screenHeight,
                     std::vector<InputScriptEvent>& out, std::string& error) {
    // Binary mode keeps the line endings as stored; the parse drops a '\r' before each '\n'
    // itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the input script";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseInputScript(text.str(), path, screenWidth, screenHeight, out, error);
}

}  // namespace engine
