#pragma once
// The two caged characters.
#include "engine/core/enum_names.h"

#include <cstdint>

namespace Vornel {

enum class NPCType : int32_t {
    master = 0,
    girl = 1,
};

}  // namespace Vornel

SG_ENUM_NAMES(Vornel::NPCType, {Vornel::NPCType::master, "master"}, {Vornel::NPCType::girl, "girl"});
