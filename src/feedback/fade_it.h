#pragma once
// When its object starts: waits `TimeToStart` seconds, fades every image and text under it to
// transparent over `FadeTime` seconds, then removes the object. `destroy` is authored but not
// read: the object is always removed.
#include "engine/core/component.h"

namespace Vornel {

class FadeIt : public engine::Component {
public:
    float TimeToStart = 1;
    float FadeTime = 1;
    bool destroy = false;

    void Start() override;

private:
    engine::Routine FadeAndRemove();
};

}  // namespace Vornel
