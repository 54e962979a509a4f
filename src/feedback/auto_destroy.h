#pragma once
// Removes its object `Timer` seconds of game time after the object starts.
#include "engine/core/component.h"

namespace Vornel {

class AutoDestroy : public engine::Component {
public:
    float Timer = 1;

    void Start() override;

private:
    engine::Routine DestroyLater();
};

}  // namespace Vornel
