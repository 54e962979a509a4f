#pragma once
// Settings of the testers' tools, kept out of the code: the cheat panel's access code.
#include "engine/core/object.h"

#include <string>

namespace Vornel {

class DebugConfig final : public engine::Asset {
public:
    std::string password;  // 4 digits; empty never unlocks
};

}  // namespace Vornel
