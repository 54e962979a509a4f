#pragma once
// The offer of the next difficulty stage, open while the hero stands in the altar's teleport.
#include "engine/core/object.h"
#include "framework/ui_screen.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Vornel {

class NextStageScreen final : public UIScreen {
public:
    engine::Ref<engine::ui::Button> button;  // accept
    engine::Ref<engine::ui::Text> txt;

    void PreStart() {}
};

}  // namespace Vornel
