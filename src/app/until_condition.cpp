/*
 * Parses the text of an --until condition into a name, an operator and a number, and tests such a
 * condition against a reading. ParseUntil accepts only names in UntilVocabulary and writes its
 * result only on success; Holds knows nothing of names, so the caller supplies the matching
 * reading.
 */
#include "app/until_condition.h"

#include <cmath>
#include <cstdlib>

namespace app {

// A name added here also needs a branch in RunWatch::Reading, which otherwise reads it as 0.
const std::map<std::string, std::string>& UntilVocabulary() {
    static const std::map<std::string, std::string> v = {
        {"kills", "enemies killed this run"},    {"bosses", "bosses killed this run"},
        {"souls", "souls delivered to the altar"}, {"stage", "difficulty stage"},
        {"level", "player level (shown value)"},  {"location", "number of the location the hero is in"},
        {"money", "money held"},                  {"dead", "the hero is dead (no comparison)"},
        {"frames", "frames run"},                 {"time", "game seconds"},
        {"delivering", "game seconds since a soul began flying onto the altar (0 when none flies)"},
    };
    return v;
}

bool ParseUntil(const std::string& text, UntilCondition& out, std::string& error) {
    static const std::pair<const char*, UntilCondition::Op> ops[] = {
        {">=", UntilCondition::Op::Ge}, {"<=", UntilCondition::Op::Le}, {"==", UntilCondition::Op::Eq},
        {">", UntilCondition::Op::Gt},  {"<", UntilCondition::Op::Lt},
    };
    size_t at = std::string::npos;
    UntilCondition c;
    size_t opLen = 0;
    // The leftmost operator wins, and at equal positions the one listed first, which is why the
    // two-character ones lead. In "kills>=3" both ">=" and ">" are found at 5; ">=" is kept, so
    // opLen is 2 and the number is "3".
    for (const auto& [sym, op] : ops) {
        size_t p = text.find(sym);
        if (p != std::string::npos && (at == std::string::npos || p < at)) {
            at = p;
            c.op = op;
            opLen = std::char_traits<char>::length(sym);
        }
    }
    c.name = at == std::string::npos ? text : text.substr(0, at);
    if (!UntilVocabulary().count(c.name)) {
        error = "--until: unknown condition \"" + c.name + "\" (see --help)";
        return false;
    }
    if (at == std::string::npos) {
        if (c.name != "dead") {
            error = "--until: " + c.name + " needs a comparison, e.g. " + c.name + ">=1";
            return false;
        }
        out = c;
        return true;
    }
    if (c.name == "dead") {
        error = "--until: dead takes no comparison";
        return false;
    }
    std::string num = text.substr(at + opLen);
    char* end = nullptr;
    c.value = std::strtod(num.c_str(), &end);
    // Rejects "kills>=", "kills>=3x" and "kills>=inf": the whole rest must be one finite number.
    if (num.empty() || *end != '\0' || !std::isfinite(c.value)) {
        error = "--until: expected a number after the comparison in \"" + text + "\"";
        return false;
    }
    out = c;
    return true;
}

bool Holds(const UntilCondition& c, double r) {
    switch (c.op) {
        case UntilCondition::Op::Flag: return r != 0;
        case UntilCondition::Op::Ge: return r >= c.value;
        case UntilCondition::Op::Gt: return r > c.value;
        case UntilCondition::Op::Le: return r <= c.value;
        case UntilCondition::Op::Lt: return r < c.value;
        // Exact equality suits counts; "time==5" holds only if a frame lands on exactly 5.
        case UntilCondition::Op::Eq: return r == c.value;
    }
    return false;
}

}  // namespace app
