#pragma once
// The offer of the next difficulty stage, open while the hero stands in the altar's teleport; it
// says what the stage changes.
#include "engine/core/object.h"
#include "framework/ui_screen.h"

#include <string>

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Vornel {

class DifficultyConfig;

// What stage `next` (counted from 0) changes, for the offer: the growth of the enemies and their
// rewards, and what the hero keeps.
std::string NextStageText(int next, const DifficultyConfig& growth);

class NextStageScreen final : public UIScreen {
public:
    engine::Ref<engine::ui::Button> button;  // accept
    engine::Ref<engine::ui::Text> txt;

    void PreStart(int next, const DifficultyConfig* growth);
};

}  // namespace Vornel
