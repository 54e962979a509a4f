#pragma once
// The in-game ability overlay: the slam and vortex buttons with their cool-down fills, and the
// icons of the passive abilities owned (the dodge icon with its lock-out fill).
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace Vornel {

class AbilitiesScreen final : public engine::Component {
public:
    engine::Ref<engine::ui::Button> stampButton;
    engine::Ref<engine::ui::Image> stampReload;
    engine::Ref<engine::ui::Button> vortexButton;
    engine::Ref<engine::ui::Image> vortexReload;
    engine::Ref<engine::GameObject> dodgeIcon;
    engine::Ref<engine::ui::Image> dodgeReload;
    engine::Ref<engine::GameObject> auraIcon;
    engine::Ref<engine::GameObject> vampIcon;

    // The dodge indicator empties over `time` seconds.
    void ReloadDodge(float time);
    // Fills `image` and empties it over `time` seconds of game time.
    static void Reload(engine::ui::Image* image, float time);
};

}  // namespace Vornel
