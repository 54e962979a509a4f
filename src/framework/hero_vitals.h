#pragma once
// The hero's health and death, and the only writes the game makes to them: a blow taken, a heal
// capped at the maximum, the full health of a run's start, a respawn, a purchase or a gate, and
// the death that lasts until the respawn. Who can change the hero's life is read off this one file.
#include <algorithm>

namespace Vornel {

class HeroVitals {
public:
    float health() const { return health_; }
    // From the blow that leaves nothing until the hero stands at the start again.
    bool dead() const { return dead_; }

    // May go below 0: the respawn starts from the first blow that leaves nothing.
    void TakeDamage(float amount) { health_ -= amount; }
    void Heal(float amount, float maximum) { health_ = std::min(maximum, health_ + amount); }
    void Restore(float maximum) { health_ = maximum; }
    void Die() { dead_ = true; }
    void Revive() { dead_ = false; }

private:
    float health_ = 0;
    bool dead_ = false;
};

}  // namespace Vornel
