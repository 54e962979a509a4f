#pragma once
// Draws one generated mesh with the object's world transform. The material's values are authored
// beside the mesh: {"type": "MeshRenderer", "mesh": "box", "color": "#d8d0c0", "emission": "#000000",
// "floats": [{"name": "_EffectAmount", "value": 1}], "keywords": ["UNLIT"]}.
#include "engine/core/component.h"
#include "engine/core/enabled_set.h"
#include "engine/render/material.h"
#include "engine/render/mesh_data.h"

namespace engine {

class Engine;

class MeshRenderer final : public Component, public Material {
public:
    MeshKind mesh = MeshKind::Box;
    float rim = 0;    // share of the light's rim colour at this mesh's silhouette (characters)
    float flash = 0;  // share of white over the lit colour: a hit flash, set by presentation code

    Material& material() { return *this; }
    const Material& material() const { return *this; }

    // The enabled ones, which the renderer draws every frame.
    // The enabled members of `engine`, in hierarchy order on request.
    static EnabledSet<MeshRenderer>& Enabled(Engine& engine);
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
