#pragma once
// The root of an interface tree: a screen-space canvas whose scaler maps reference pixels to the
// screen. Everything below it is laid out in canvas units and drawn in hierarchy order.
#include "engine/core/component.h"
#include "engine/core/enabled_set.h"
#include "engine/math/math.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class Canvas : public Component {
public:
    static constexpr Vector2 kDefaultReference{1080, 1920};
    static constexpr float kDefaultMatch = 0.5f;

    Vector2 referenceResolution = kDefaultReference;
    // 0 scales with the screen's width, 1 with its height; between blends the two logarithmically.
    float matchWidthOrHeight = kDefaultMatch;

    // Screen pixels per canvas unit for a screen of the given size.
    float ScaleFactor(Vector2 screenSize) const { return ScaleFor(referenceResolution, matchWidthOrHeight, screenSize); }
    static float ScaleFor(Vector2 reference, float match, Vector2 screenSize);

    // The enabled canvases, which the layout walks every frame.
    // The enabled members of `engine`, in hierarchy order on request.
    static EnabledSet<Canvas>& Enabled(Engine& engine);
    void OnEnable() final;
    void OnDisable() final;
};

}  // namespace engine::ui
