// The demo scene's button: each click counts on a label and sends a burst of sparks.
#include "engine/core/register.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <string>

namespace app {

// Start hooks Ring to the button's click event, and Ring raises the count, rewrites the label and
// emits 40 particles. Without a button nothing is hooked, while a missing label or particle system
// is skipped and the click still counts.
class DemoBell final : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> label;
    engine::Ref<engine::ParticleSystem> sparks;
    int rings = 0;

    void Start() override {
        if (!button) return;
        button->onClick.Add([self = engine::Ref<DemoBell>(this)] {
            if (self) self->Ring();
        });
    }

private:
    void Ring() {
        ++rings;
        if (label) label->text = "The bell rang <color=#ffd040>" + std::to_string(rings) + "</color> times";
        if (sparks) sparks->Emit(40);
    }
};

// The count is not registered as a field, unlike the three references.
SG_TYPE(DemoBell, engine::Component) {
    t.Field("button", &DemoBell::button);
    t.Field("label", &DemoBell::label);
    t.Field("sparks", &DemoBell::sparks);
}

}  // namespace app
