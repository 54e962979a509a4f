/*
 * Builds the offer's text from the next stage's index and the difficulty growth, and puts it into
 * the text field when both that field and the growth are present.
 */
#include "world/next_stage_screen.h"

#include "engine/core/register.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/configs.h"

#include <cstdio>

namespace Vornel {

namespace {

// Keeps two significant digits: 1.5 gives "x1.5" and 12 gives "x12", but from 100 up the exponent
// form appears, as in "x1e+02".
std::string Times(float v) {
    char out[16];
    std::snprintf(out, sizeof out, "x%.2g", static_cast<double>(v));
    return out;
}

}  // namespace

std::string NextStageText(int next, const DifficultyConfig& growth) {
    return "<color=#c8a0ff>Four souls rest on the altar.</color>\nSTAGE " + std::to_string(next + 1) +
           ": the dead rise with " + Times(growth.enemiesHealthMulty) + " health and " +
           Times(growth.enemiesDamageMulty) + " damage, and drop " + Times(growth.enemiesCostMulty) +
           " coins.\nThe altar empties; your levels and gear stay.";
}

void NextStageScreen::PreStart(int next, const DifficultyConfig* growth) {
    if (txt && growth) txt->text = NextStageText(next, *growth);
}

SG_TYPE(NextStageScreen, UIScreen) {
    SG_FIELD(button, engine::kFieldRequired);
    SG_FIELD(txt, engine::kFieldRequired);
}

}  // namespace Vornel
