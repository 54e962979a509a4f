#pragma once
// The number texts the interface shows, locale-independent (a point as decimal separator).
#include <string>

namespace Vornel {

struct NumberText {
    // No decimals, rounded to nearest, halves away from zero: 12.5 -> "13", 12.4 -> "12".
    static std::string F0(float value);
    // Two decimals, halves away from zero: 0.126 -> "0.13" (a cool-down on the tuning panel).
    static std::string F2(float value);
    // Rounded up to a whole number: 6.1 -> "7".
    static std::string Ceil(float value);
    // Up to 7 significant digits without trailing zeros: 2.5 -> "2.5", 12 -> "12".
    static std::string General(float value);
};

}  // namespace Vornel
