#pragma once
// The scene's one directional light (the key), shining along its object's forward, and the
// atmosphere around it: a hemisphere fill from `ambient` above to `groundAmbient` below, a rim
// colour for the meshes that ask for one, distance fog and a tone map. The first enabled Light
// found lights the scene; with none, a soft default light from above keeps the world readable.
#include "engine/core/component.h"
#include "engine/core/enabled_set.h"
#include "engine/math/math.h"

namespace engine {

class Engine;

class Light final : public Component {
public:
    Color color{1, 0.96f, 0.88f, 1};
    float intensity = 1;
    Color ambient{0.32f, 0.34f, 0.42f, 1};        // fill reaching faces that look up
    Color groundAmbient{0.19f, 0.2f, 0.25f, 1};  // fill reaching faces that look down
    Color rimColor{0, 0, 0, 1};                   // added at silhouettes, times a mesh's `rim`
    Color fogColor{0, 0, 0, 1};
    float fogStart = 0;  // world units from the camera; no fog while fogEnd <= fogStart
    float fogEnd = 0;
    bool toneMap = false;  // compresses bright light into range instead of clipping it
    float exposure = 1;    // light scale before the tone map

    // The enabled ones, which the renderer draws every frame.
    // The enabled members of `engine`, in hierarchy order on request.
    static EnabledSet<Light>& Enabled(Engine& engine);
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
