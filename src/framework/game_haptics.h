#pragma once
// Every haptic the game asks for, by the name its tuning row shows: one list, so the testers'
// tuning panel can show them all before any has been felt.
#include "framework/haptic_pattern.h"

#include <string_view>

namespace Vornel {

struct GameHaptic {
    std::string_view name;
    HapticPattern type;
    float cd;  // seconds between two pulses of this name
};

namespace GameHaptics {
inline constexpr GameHaptic EnemyDie{"Enemy Die", HapticPattern::Success, 0};
inline constexpr GameHaptic BossDie{"Boss Die", HapticPattern::HeavyImpact, 0};
inline constexpr GameHaptic Death{"Death", HapticPattern::HeavyImpact, 0};
inline constexpr GameHaptic LevelUp{"Level Up", HapticPattern::SoftImpact, 0};
inline constexpr GameHaptic UpgradeParam{"Upgrade param", HapticPattern::Selection, 0};
inline constexpr GameHaptic Slam{"Slam", HapticPattern::MediumImpact, 0};
inline constexpr GameHaptic Vortex{"Vortex", HapticPattern::LightImpact, 0.1f};
inline constexpr GameHaptic Potion{"potion", HapticPattern::Success, 0};
inline constexpr GameHaptic SoulSet{"soul_set", HapticPattern::Success, 0};

inline constexpr GameHaptic kAll[] = {EnemyDie, BossDie, Death, LevelUp, UpgradeParam, Slam, Vortex, Potion, SoulSet};
}  // namespace GameHaptics

}  // namespace Vornel
