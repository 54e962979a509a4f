#pragma once
// A gate's opening: its bars slide by `offset` (local units) over `duration` seconds of game time,
// easing out. Playing it again while it runs or after it ran changes nothing.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace Vornel {

class GateAnimation final : public engine::Component {
public:
    engine::Vector3 offset{0, -3, 0};
    float duration = 1.2f;

    void Play();
    bool played() const { return played_; }

private:
    bool played_ = false;
};

}  // namespace Vornel
