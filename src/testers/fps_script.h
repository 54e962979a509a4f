#pragma once
// A frame-rate display (smoothed, one step a frame) or, with TimeShow, the game clock.
#include "engine/ui/text.h"

namespace Vornel {

class FPSScript final : public engine::Component {
public:
    engine::Ref<engine::ui::Text> txt;
    engine::Ref<engine::ui::Text> TMtext;
    int FPS = 0;  // frames a second x 10
    bool TimeShow = false;

    void Start() override;
    void Update() override;
};

}  // namespace Vornel
