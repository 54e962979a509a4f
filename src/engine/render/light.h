#pragma once
// The scene's one directional light, shining along its object's forward, plus the ambient light
// that reaches every surface. The first enabled Light found lights the scene; with none, a soft
// default light from above keeps the world readable.
#include "engine/core/component.h"
#include "engine/core/enabled_set.h"
#include "engine/math/math.h"

namespace engine {

class Engine;

class Light final : public Component {
public:
    Color color{1, 0.96f, 0.88f, 1};
    float intensity = 1;
    Color ambient{0.32f, 0.34f, 0.42f, 1};

    // The enabled ones, which the renderer draws every frame.
    // The enabled members of `engine`, in hierarchy order on request.
    static EnabledSet<Light>& Enabled(Engine& engine);
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
