#pragma once
// Each difficulty stage has a look of its own, authored as data (configs/stage_looks): the sky,
// the moonlight and its fill, the fog, a tint over the ground and one over the enemies. Stage n
// takes the n-th look, and after the last one the list starts again. The look is set at the game
// scene's first frame (a new stage starts the scene again); a headless run sets none of it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

#include <string>
#include <vector>

namespace Vornel {

struct StagePalette {
    using AuthoredStruct = void;
    std::string name;
    engine::Color sky{0.05f, 0.07f, 0.13f, 1};  // the camera's background
    engine::Color fog{0.08f, 0.1f, 0.16f, 1};
    engine::Color light{0.78f, 0.83f, 1, 1};  // moonlight, intensity folded in
    engine::Color ambient{0.35f, 0.4f, 0.54f, 1};
    engine::Color groundAmbient{0.15f, 0.15f, 0.19f, 1};
    engine::Color rim{0.62f, 0.77f, 1, 1};
    engine::Color ground = engine::Color::White();  // multiplies the ground's authored colours
    engine::Color enemy = engine::Color::White();   // and the enemies'
};

class StageLooks final : public engine::Asset {
public:
    std::vector<StagePalette> stages;

    // The look of `stage` (0 is the first), or null while there are none.
    const StagePalette* ForStage(int stage) const;
};

class StageLook final : public engine::Component {
public:
    engine::Ref<StageLooks> looks;

    void Start() override;
    void Update() override;
    // Puts `palette` on the scene's light, camera, ground and enemies.
    static void Apply(engine::Engine& engine, const StagePalette& palette);
};

}  // namespace Vornel
