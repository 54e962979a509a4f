/*
 * Collects typed digits as text and mirrors them to an optional display. Opening replaces the text
 * and activates the object; closing only deactivates it, so the text remains readable.
 */
#include "engine/ui/number_pad.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/register.h"

namespace engine::ui {

// Returns null when no pad is found.
NumberPad* NumberPad::Open(const std::string& initial) {
    NumberPad* pad = Engine::Get().FindObjectOfType<NumberPad>(true);
    if (!pad) return nullptr;
    pad->text = initial;
    pad->gameObject().SetActive(true);
    pad->Refresh();
    return pad;
}

void NumberPad::Close() { gameObject().SetActive(false); }

void NumberPad::Type(char digit) {
    text += digit;
    Refresh();
}

void NumberPad::Awake() {
    // A second pass would add the listeners again, and one press would type twice.
    if (wired_) return;
    wired_ = true;
    // The index in the list is the digit typed; empty slots are skipped.
    for (size_t d = 0; d < digits.size() && d < 10; ++d)
        if (digits[d])
            digits[d]->onClick.Add([self = Ref<NumberPad>(this), d] {
                if (self) self->Type(static_cast<char>('0' + d));
            });
    if (clear)
        clear->onClick.Add([self = Ref<NumberPad>(this)] {
            if (!self) return;
            self->text.clear();
            self->Refresh();
        });
}

void NumberPad::Refresh() {
    if (display) display->text = text;
}

SG_TYPE(NumberPad, Component) {
    SG_FIELD(digits);
    SG_FIELD(clear);
    SG_FIELD(display);
}

}  // namespace engine::ui
