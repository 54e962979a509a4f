#pragma once
// One boss soul: carried over the hero's head, then set on the altar.
#include "engine/core/component.h"

namespace Vornel {

class SoulComponent final : public engine::Component {
public:
    // A flash: the soul swells to three times its size and settles back a little smaller.
    void SoulBlink();
};

}  // namespace Vornel
