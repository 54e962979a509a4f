#pragma once
// The experience curve: Cost(expFirstLevel, expAddPerLevel, expMultyPerLevel, L) is the
// experience of all levels up to L + 1, so the step to the next level is the difference of two
// neighbours (100, 140, 192, 259.2, ... with the defaults).
namespace Vornel {

class ExperienceConfig;

// Experience needed to go from level `playerLevel` (stored, from 0) to the next.
float NextLevelExp(const ExperienceConfig& config, int playerLevel);

}  // namespace Vornel
