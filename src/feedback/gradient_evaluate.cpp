/*
 * Drives a mesh renderer's colour along a rainbow gradient. Awake builds the gradient, looks up
 * the renderer and records its colour before Update first overwrites it; Update then turns the
 * engine clock into a gradient position.
 */
#include "feedback/gradient_evaluate.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"

#include <cmath>

namespace Vornel {

engine::Gradient GradientEvaluate::Rainbow() {
    engine::Gradient g;
    g.colorKeys = {{{1, 0, 0, 1}, 0},        {{1, 0.5f, 0, 1}, 0.083f}, {{1, 235 / 255.0f, 4 / 255.0f, 1}, 0.25f},
                   {{0, 1, 0, 1}, 0.416f},   {{0, 1, 1, 1}, 0.583f},    {{0, 0, 1, 1}, 0.75f},
                   {{0.5f, 0, 1, 1}, 0.916f}, {{1, 0, 0, 1}, 1}};
    g.alphaKeys = {{1, 0}, {1, 1}};
    return g;
}

void GradientEvaluate::Awake() {
    myGradient = Rainbow();
    MyMat = GetComponent<engine::MeshRenderer>();
    if (engine::MeshRenderer* r = MyMat.Get()) StandardColor = r->color;
}

void GradientEvaluate::Update() {
    engine::MeshRenderer* r = MyMat.Get();
    const engine::Time& time = engine::GetTime();
    const double period = static_cast<double>(strobeDuration) * time.timeScale;
    // Paused (time scale 0) or no duration: hold the colour rather than divide by zero.
    if (!r || !(period > 0)) return;
    // Ping-pong between 0 and 1.
    const double phase = std::fmod(time.time / period, 2.0);
    // The second half of the cycle runs backwards, so the position turns round at 1 instead of
    // jumping to 0. With a period of 0.5, time 0.625 gives phase 1.25 and position 0.75, the blue
    // key.
    r->color = myGradient.Evaluate(static_cast<float>(phase <= 1 ? phase : 2 - phase));
}

SG_TYPE(GradientEvaluate, engine::Component) {
    SG_FIELD(myGradient);
    SG_FIELD(strobeDuration);
    SG_FIELD(StandardColor);
    SG_FIELD(MyMat);
}

}  // namespace Vornel
