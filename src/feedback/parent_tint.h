#pragma once
// While its object is shown, tints every mesh of its parent's object (its own meshes aside) toward
// `color` and lights it with `glow`; hiding it puts each mesh's own colours back. An effect copied
// onto an enemy thus changes the enemy's look for exactly as long as the effect shows, whichever
// code hides it (leaving the aura, death, respawn).
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"

#include <vector>

namespace Vornel {

class ParentTint final : public engine::Component {
public:
    engine::Color color{0.62f, 0.84f, 1.0f, 1};  // the tint the meshes move toward
    float amount = 0.55f;                        // 0 keeps their colour, 1 is the tint itself
    engine::Color glow{0.08f, 0.16f, 0.26f, 1};  // light added to their emission

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Tinted {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::Color color, emission;
    };
    std::vector<Tinted> tinted_;
};

}  // namespace Vornel
