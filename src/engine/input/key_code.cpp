/*
 * Translates between KeyCode values and key names through one table indexed by the enum's value.
 * The table is built on first use; KeyFromName searches it and KeyName indexes it.
 */
#include "engine/input/key_code.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {

constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Count);

const std::array<std::string, kKeyCount>& Names() {
    static const std::array<std::string, kKeyCount> names = [] {
        std::array<std::string, kKeyCount> n;
        auto at = [&](KeyCode k) -> std::string& { return n[static_cast<size_t>(k)]; };
        // Counts on A to Z being consecutive in the enum: i = 2 names KeyCode::C "C". The digit
        // and F-key loops need the same of their groups. A key added to the enum needs an entry
        // here, or its name stays empty and an empty text would match it.
        for (int i = 0; i < 26; ++i)
            at(static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i)) = std::string(1, char('A' + i));
        for (int i = 0; i < 10; ++i)
            at(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i)) = std::string(1, char('0' + i));
        for (int i = 0; i < 12; ++i)
            at(static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i)) = "F" + std::to_string(i + 1);
        at(KeyCode::Space) = "Space";
        at(KeyCode::Return) = "Return";
        at(KeyCode::Escape) = "Escape";
        at(KeyCode::Backspace) = "Backspace";
        at(KeyCode::Tab) = "Tab";
        at(KeyCode::Delete) = "Delete";
        at(KeyCode::LeftArrow) = "Left";
        at(KeyCode::RightArrow) = "Right";
        at(KeyCode::UpArrow) = "Up";
        at(KeyCode::DownArrow) = "Down";
        at(KeyCode::LeftShift) = "Left Shift";
        at(KeyCode::RightShift) = "Right Shift";
        at(KeyCode::LeftControl) = "Left Ctrl";
        at(KeyCode::RightControl) = "Right Ctrl";
        at(KeyCode::LeftAlt) = "Left Alt";
        at(KeyCode::RightAlt) = "Right Alt";
        at(KeyCode::BackQuote) = "`";
        at(KeyCode::Minus) = "-";
        at(KeyCode::Equals) = "=";
        return n;
    }();
    return names;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The equal sizes checked above let one index serve both strings.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

KeyCode KeyFromName(std::string_view name) {
    const auto& names = Names();
    // Skips index 0, which is None and has no name; None is the answer when nothing matches.
    for (size_t i = 1; i < kKeyCount; ++i)
        if (SameIgnoringCase(names[i], name)) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

std::string_view KeyName(KeyCode key) {
    size_t i = static_cast<size_t>(key);
    // Count and anything above it give an empty view. Other views point into the static table, so
    // callers need not copy them.
    return i < kKeyCount ? std::string_view(Names()[i]) : std::string_view();
}

}  // namespace engine
