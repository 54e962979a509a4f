#pragma once
// A stand-here-to-confirm area: its gauge fills while an object of `targetTag` stands in the
// zone's trigger volume, drains when it leaves, and a full gauge dispatches SignalFillZone and
// starts again from empty. The gauge's parent element hangs over the zone on the screen while the
// gauge is not empty.
#include "engine/core/component.h"
#include "engine/tween/tween.h"

#include <cstdint>
#include <string>

namespace engine::ui {
class Image;
}

namespace Vornel {

class FillZoneComponent final : public engine::Component {
public:
    // Names one run of filling or draining.
    struct Uid {
        uint64_t high = 0, low = 0;
        bool operator==(const Uid&) const = default;
    };

    engine::Ref<engine::ui::Image> fillImage;
    std::string targetTag = "Player";
    float value = 0;     // 0 empty .. 1 full
    float time = 1;      // seconds from empty to full
    float zeroTime = 1;  // seconds from full to empty
    engine::Sequence sequence;
    Uid uid;

    void Start() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // Fills to full over `timer` seconds, then completes.
    void Launch(float timer);
    // Drains to empty over `seconds`.
    void Zero(float seconds);

private:
    void Run(float to, float seconds, bool completes);
    void Stop();
    void Done();
    void ShowGauge(float amount);
};

}  // namespace Vornel
