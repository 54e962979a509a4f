// My: greying, fading and the pointer over the interface.
#include "util/my.h"

#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"

namespace Vornel {

void My::GrayUI(GameObject& target, bool gray) {
    for (engine::ui::Image* image : target.GetComponentsInChildren<engine::ui::Image>())
        image->SetMaterialValue(engine::ui::kEffectAmount, gray ? 1.0f : 0.0f);
}

void My::Fade(GameObject& target, float time) {
    auto& tweens = engine::Tweens();
    // The tween names its graphic, so it never runs past the graphic's end.
    for (engine::ui::Graphic* g : target.GetComponentsInChildren<engine::ui::Graphic>())
        tweens.FadeTo(*g, [g] { return g->color; }, [g](const Color& c) { g->color = c; }, 0.0f, time);
}

bool My::PointerOverUI() {
    if (!engine::Engine::Exists()) return false;
    auto* ui = engine::Engine::Get().GetModule<engine::ui::UiModule>();
    return ui && ui->IsPointerOverUI(engine::GetInput().pointerPosition());
}

}  // namespace Vornel
