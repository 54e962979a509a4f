#pragma once
// A slow breath of light on the meshes of its object and below: their emission swells and
// fades by `amount` around what was authored, and the object's own scale by `scale`. For
// glowing things the game never resizes (runes, rings, flames); a headless run leaves it off.
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"

#include <vector>

namespace Vornel {

class GlowPulse final : public engine::Component {
public:
    float period = 1.6f;  // seconds of one breath
    float amount = 0.6f;  // share of the authored emission added and taken away
    float scale = 0;      // share of the rest scale added at the peak

    void Start() override;
    void Update() override;

private:
    struct Glowing {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::Color emission;
    };
    std::vector<Glowing> glowing_;
    engine::Vector3 restScale_{1, 1, 1};
    float phase_ = 0;
};

}  // namespace Vornel
