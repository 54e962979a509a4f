/*
 * Scales from the stored alpha rather than the current one, so repeated calls do not compound:
 * captured 0.8 at amount 0.25 gives 0.6.
 */
#include "engine/ui/graphic_fade.h"

#include "engine/core/game_object.h"

namespace engine::ui {

void GraphicFade::Capture(GameObject& root) {
    graphics_.clear();
    for (Graphic* g : root.GetComponentsInChildren<Graphic>())
        if (g->enabled()) graphics_.push_back({Ref<Graphic>(g), g->color.a});
    captured_ = true;
}

void GraphicFade::Apply(float amount) const {
    float keep = 1.0f - Clamp01(amount);
    // References that no longer resolve are skipped.
    for (const auto& [ref, alpha] : graphics_)
        if (Graphic* g = ref.Get()) g->color.a = alpha * keep;
}

}  // namespace engine::ui
