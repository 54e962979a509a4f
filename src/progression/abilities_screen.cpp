/*
 * Runs the cool-down fills of the ability icons as linear tweens from full to empty.
 */
#include "progression/abilities_screen.h"

#include "engine/core/register.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace Vornel {

void AbilitiesScreen::ReloadDodge(float time) {
    Reload(dodgeReload.Get(), time);
}

void AbilitiesScreen::Reload(engine::ui::Image* image, float time) {
    if (!image) return;
    auto& tweens = engine::Tweens();
    // Ends an earlier fill on this image; otherwise two tweens would both write fillAmount. After
    // 1 s of a 4 s lock-out the image stands at 0.75.
    tweens.Kill(image);
    image->fillAmount = 1;
    // The callbacks check this reference in case the image is destroyed mid-tween.
    engine::Ref<engine::ui::Image> fill(image);
    tweens.FillTo(
        *image, [fill] { return fill ? fill->fillAmount : 0.0f; },
        [fill](float v) {
            if (fill) fill->fillAmount = v;
        },
        0.0f, time)
        .SetEase(engine::Ease::Linear);
}

SG_TYPE(AbilitiesScreen, engine::Component) {
    SG_FIELD(stampButton);
    SG_FIELD(stampReload);
    SG_FIELD(vortexButton);
    SG_FIELD(vortexReload);
    SG_FIELD(dodgeIcon);
    SG_FIELD(dodgeReload);
    SG_FIELD(auraIcon);
    SG_FIELD(vampIcon);
}

}  // namespace Vornel
