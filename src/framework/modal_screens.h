#pragma once
// Modal screens: panels that take the player's attention while they show (the level-up choice,
// the two shops, the goals, the settings, the testers' panels, the next-stage offer, the end of a
// run). A ModalScreen component on the panel's own object registers it: the panel is on its
// engine's stack of open screens exactly while the object is active and the component enabled.
// Whatever shows or hides a panel (its system, a key, a button, a state change, the panel's
// destruction) therefore keeps the stack true without telling anyone, and nothing else remembers
// which screen is open.
//
// The stack answers "is any open", "which is on top" (the last opened of those still open), and
// the three questions the game asks: is the screen of a kind open, does an open screen hold play
// (the hero stands, the HUD's ability buttons and the mission panel hide), does one hold the
// joystick (a drag is let go and none starts).
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"

#include <cstdint>
#include <vector>

namespace engine {
class Engine;
}

namespace Vornel {

// The screens the game asks about by name; every other modal screen is `other`.
enum class ModalKind : int32_t {
    other = 0,
    abilities = 1,   // the level-up choice
    parameters = 2,  // the master's shop
    shop = 3,        // the girl's weapon shop
};

class ModalScreen final : public engine::Component {
public:
    ModalKind kind = ModalKind::other;
    bool holdsPlay = false;
    // Off for a screen the hero walks away from (the next-stage offer) or plays beside (the
    // testers' cheat column).
    bool holdsJoystick = true;

    void OnEnable() override;
    void OnDisable() override;
};

class ModalScreens {
public:
    static ModalScreens& Of(engine::Engine& engine);

    bool AnyOpen() const;
    // The last opened of the screens still open; null when none is.
    ModalScreen* Top() const;
    bool IsOpen(ModalKind kind) const;
    bool HoldsPlay() const;
    bool HoldsJoystick() const;
    // The open screens, first opened first.
    std::vector<ModalScreen*> Open() const;

private:
    friend class ModalScreen;
    void Opened(ModalScreen& screen);
    void Closed(ModalScreen& screen);
    std::vector<engine::Ref<ModalScreen>> open_;
};

}  // namespace Vornel

SG_ENUM_NAMES(Vornel::ModalKind, {Vornel::ModalKind::other, "other"}, {Vornel::ModalKind::abilities, "abilities"},
              {Vornel::ModalKind::parameters, "parameters"}, {Vornel::ModalKind::shop, "shop"});
