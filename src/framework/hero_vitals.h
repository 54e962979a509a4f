#pragma once
// The hero's health and the only writes the game makes to it: a blow taken, a heal capped at the
// maximum, and the full health of a run's start, a respawn, a purchase or a gate. Who can change
// the hero's life is read off this one file.
#include <algorithm>

namespace Vornel {

class HeroVitals {
public:
    float health() const { return health_; }

    // May go below 0: the respawn starts from the first blow that leaves nothing.
    void TakeDamage(float amount) { health_ -= amount; }
    void Heal(float amount, float maximum) { health_ = std::min(maximum, health_ + amount); }
    void Restore(float maximum) { health_ = maximum; }

private:
    float health_ = 0;
};

}  // namespace Vornel
