#pragma once
// The on-screen number pad: an authored panel of ten digit buttons, a clear button and a display.
// `NumberPad::Open` shows the scene's pad with a starting text and hands it out; whoever opened it
// reads `text` and closes it. Digits are appended without a limit; "clear" empties the text.
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <string>
#include <vector>

namespace engine::ui {

class NumberPad final : public Component {
public:
    std::vector<Ref<Button>> digits;  // digits[d] types d
    Ref<Button> clear;
    Ref<Text> display;
    std::string text;

    // The scene's pad (inactive included), shown with `initial`; null when the scene has none.
    static NumberPad* Open(const std::string& initial);
    void Close();
    void Type(char digit);

    void Awake() override;

private:
    void Refresh();
    bool wired_ = false;
};

}  // namespace engine::ui
