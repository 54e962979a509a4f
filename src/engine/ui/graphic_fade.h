#pragma once
// Fades every graphic below an object towards transparent, from the alpha each had when captured.
// Shared by the timed fades of floating elements and of game components.
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

#include <utility>
#include <vector>

namespace engine::ui {

class GraphicFade {
public:
    // Remembers the active graphics at and below `root` with their current alpha.
    void Capture(GameObject& root);
    bool captured() const { return captured_; }
    // 0 leaves the captured alpha, 1 is fully transparent.
    void Apply(float amount) const;

private:
    std::vector<std::pair<Ref<Graphic>, float>> graphics_;
    bool captured_ = false;
};

}  // namespace engine::ui
