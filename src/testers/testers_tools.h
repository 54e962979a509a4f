#pragma once
// Whether this build carries the testers' tools (the cheat panel, its hidden opener and number
// pad, the frame-rate display, the debug keys): the CMake option SOULGATE_TESTERS_TOOLS, on by
// default in debug builds and off in release ones.
namespace Vornel {

inline constexpr bool kTestersTools = SOULGATE_TESTERS_TOOLS;

}  // namespace Vornel
