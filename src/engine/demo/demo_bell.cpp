// The demo scene's button (scenes/demo.scene.json): each click counts on a label and sends sparks.
#include "engine/core/register.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <string>

namespace engine {

// The button, label and sparks are set through the registered fields below, and each may be empty.
// The count in rings is not registered, so it starts at 0 with the object.
class DemoBell final : public Component {
public:
    Ref<ui::Button> button;
    Ref<ui::Text> label;
    Ref<ParticleSystem> sparks;
    int rings = 0;

    void Start() override {
        if (!button) return;
        // The handler holds a Ref and tests it before calling Ring, so an empty Ref turns the
        // click into nothing.
        button->onClick.Add([self = Ref<DemoBell>(this)] {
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

SG_TYPE(DemoBell, Component) {
    SG_FIELD(button);
    SG_FIELD(label);
    SG_FIELD(sparks);
}

}  // namespace engine
