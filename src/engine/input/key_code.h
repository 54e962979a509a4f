#pragma once
// Physical keys the game and its testers use, named as SDL names the scancodes ("A", "7", "F1",
// "Space", "Escape", "Left", "Left Shift"), so the window, input scripts and code agree on one name.
#include <cstdint>
#include <string_view>

namespace engine {

// clang-format off
enum class KeyCode : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Return, Escape, Backspace, Tab, Delete,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    BackQuote, Minus, Equals,
    Count
};
// clang-format on

// KeyCode::None for a name that is no key here; the match ignores case.
KeyCode KeyFromName(std::string_view name);
std::string_view KeyName(KeyCode key);

}  // namespace engine
