#pragma once
// A ring on the ground that shows how far its parent's sphere reaches (the frost aura's), kept to
// the sphere's radius as ability levels change it and breathing a little so it reads as alive.
// For the eye only; a headless run leaves it off.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace Vornel {

class ReachRing final : public engine::Component {
public:
    float period = 2.2f;   // seconds of one breath
    float breath = 0.04f;  // share of the radius added at the peak

    void Start() override;
    void Update() override;

private:
    float phase_ = 0;
};

}  // namespace Vornel
