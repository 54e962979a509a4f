#pragma once
// The ranges a stored number of the game may hold. A value outside them cannot come from play: it
// is damage, and reading it on would index past a table, overflow a sum or never finish a loop.
namespace Vornel {

// Far beyond any level or stage play reaches, and small enough that prices and shown values
// (stored + 1) stay finite and inside an int.
inline constexpr int kLevelLimit = 1'000'000;
// Counters grow by one per kill or step; this leaves room for a lifetime of play before they wrap.
inline constexpr int kCounterLimit = 2'000'000'000;
// Money, experience, distance and coefficients: a kill pays about 10^(stage + 2) with the shipped
// tuning, so this is some twenty stages past anything played, and far enough below the float
// maximum (3.4e38) that sums, rewards and prices stay finite.
inline constexpr float kAmountLimit = 1e24f;

}  // namespace Vornel
