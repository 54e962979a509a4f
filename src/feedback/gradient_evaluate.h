#pragma once
// Makes its renderer's material strobe through a rainbow, back and forth, one sweep every
// `strobeDuration` seconds at normal speed. The colour the material had is kept in StandardColor
// (not put back by this component).
#include "engine/anim/gradient.h"
#include "engine/core/component.h"
#include "engine/render/mesh_renderer.h"

namespace Vornel {

class GradientEvaluate : public engine::Component {
public:
    engine::Gradient myGradient;
    float strobeDuration = 0.5f;
    engine::Color StandardColor = engine::Color::White();
    engine::Ref<engine::MeshRenderer> MyMat;  // the renderer whose material is driven

    static engine::Gradient Rainbow();

    void Awake() override;
    void Update() override;
};

}  // namespace Vornel
