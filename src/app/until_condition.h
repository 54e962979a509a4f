#pragma once
// `--until COND`: a small fixed vocabulary of run conditions, e.g. "kills>=10", "location==2", "dead".
#include <functional>
#include <map>
#include <string>

namespace app {

struct UntilCondition {
    std::string name;
    enum class Op { Flag, Ge, Gt, Le, Lt, Eq } op = Op::Flag;
    double value = 0;
};

// The quantities a condition may name, read from the running game.
using Quantities = std::map<std::string, std::function<double()>>;

// Names --until accepts; the game supplies their readings when it runs.
const std::map<std::string, std::string>& UntilVocabulary();
// False with a reason for an unknown name or a malformed condition.
bool ParseUntil(const std::string& text, UntilCondition& out, std::string& error);
bool Holds(const UntilCondition& c, double reading);

}  // namespace app
