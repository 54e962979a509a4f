/*
 * Ties each pattern to a fixed number and a printable name.
 */
#pragma once
// The kinds of haptic feedback the platform's haptics can play.
#include "engine/core/enum_names.h"

#include <cstdint>

namespace Vornel {

// No feedback is None = 9, not zero: a zero-initialised pattern is Selection, so code that wants
// silence must set None explicitly.
enum class HapticPattern : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

}  // namespace Vornel

// The name table is separate from the enum, so a new pattern needs its own entry here as well.
SG_ENUM_NAMES(Vornel::HapticPattern, {Vornel::HapticPattern::Selection, "Selection"},
              {Vornel::HapticPattern::Success, "Success"}, {Vornel::HapticPattern::Warning, "Warning"},
              {Vornel::HapticPattern::Failure, "Failure"}, {Vornel::HapticPattern::LightImpact, "LightImpact"},
              {Vornel::HapticPattern::MediumImpact, "MediumImpact"},
              {Vornel::HapticPattern::HeavyImpact, "HeavyImpact"},
              {Vornel::HapticPattern::RigidImpact, "RigidImpact"},
              {Vornel::HapticPattern::SoftImpact, "SoftImpact"}, {Vornel::HapticPattern::None, "None"});
