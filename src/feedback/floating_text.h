#pragma once
// A floating number or word (damage, heals, "DODGE") on the floating-text template. Its motion and
// fading come from the template (an engine floating element); this component sets what it says
// and removes it after its life time.
#include "engine/core/component.h"
#include "engine/ui/text.h"

#include <string>

namespace Vornel {

class FloatingText : public engine::Component {
public:
    static constexpr float kLifeTime = 1.5f;
    static constexpr float kCritScale = 1.5f;

    engine::Ref<engine::ui::Text> txt;

    // Shows `text` in `color`, 1.5 times as large for a critical hit, and removes the object after
    // its life time.
    void Prestart(const std::string& text, const engine::Color& color, bool crit);

private:
    engine::Routine RemoveLater();
};

}  // namespace Vornel
