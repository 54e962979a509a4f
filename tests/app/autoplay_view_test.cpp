// The bot plays from the view alone: given a hand-made view, with no game behind it, it taps what
// a player would tap on that screen.
#include "app/autoplay/autoplay_bot.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "framework/game_view.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Vornel::ButtonKind;

// The button is a 20 by 20 square around `centre`, so its middle is exactly the point a case
// expects: {200, 300} gives min {190, 290} and max {210, 310}, whose midpoint is {200, 300} again.
Vornel::ButtonView At(ButtonKind kind, engine::Vector2 centre, bool interactable = true, std::string label = {}) {
    Vornel::ButtonView b;
    b.kind = kind;
    b.label = std::move(label);
    b.min = centre - engine::Vector2(10, 10);
    b.max = centre + engine::Vector2(10, 10);
    b.interactable = interactable;
    return b;
}

// The common base of the cases: a run under way, with no buttons set, so what a case adds is what
// decides its tap.
Vornel::GameView Running() {
    Vornel::GameView view;
    view.run = 1;
    view.running = true;
    view.seconds = 1;
    view.unscaledDelta = 1.0 / 60;
    return view;
}

TEST(AutoplayView, TheBotTapsWhatTheViewShows) {
    struct Case {
        const char* name;
        Vornel::GameView view;
        std::optional<engine::Vector2> tap;  // none: the finger stays up
    };
    std::vector<Case> cases;
    {
        Vornel::GameView v = Running();
        // The disabled button is listed first, so a bot that took the first button regardless
        // would tap {100, 100}.
        v.buttons = {At(ButtonKind::screen, {100, 100}, false), At(ButtonKind::screen, {200, 300})};
        cases.push_back({"an open screen's first interactable button", v, engine::Vector2(200, 300)});
    }
    {
        Vornel::GameView v = Running();
        v.screens.abilityChoice = Vornel::AbilityChoice::choosing;
        v.record.stampLevel = 1;
        // The ability already at level 1 comes first, so choosing by position would tap {100, 500}
        // instead.
        v.buttons = {At(ButtonKind::abilityCard, {100, 500}, true, "stamp"),
                     At(ButtonKind::abilityCard, {400, 500}, true, "vortex")};
        cases.push_back({"a level-up card of an ability not had yet before a further level", v, engine::Vector2(400, 500)});
    }
    {
        Vornel::GameView v = Running();
        v.screens.abilityChoice = Vornel::AbilityChoice::rolling;
        // The card itself is interactable, which leaves the rolling state as the reason to keep
        // the finger up.
        v.buttons = {At(ButtonKind::abilityCard, {100, 500}, true, "stamp")};
        cases.push_back({"no card while the reels roll", v, std::nullopt});
    }
    {
        Vornel::GameView v = Running();
        v.buttons = {At(ButtonKind::missionReward, {50, 900})};
        cases.push_back({"a mission's reward once its badge shows", v, engine::Vector2(50, 900)});
    }
    {
        Vornel::GameView v = Running();
        // The goals button can be pressed, yet no tap is expected: being interactable is not
        // enough for the bot to want a button.
        v.buttons = {At(ButtonKind::missionReward, {50, 900}, false), At(ButtonKind::goalsOpen, {20, 20})};
        cases.push_back({"nothing interactable for it, and no hero to walk", v, std::nullopt});
    }
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clock, input and bot are built anew for each case, so a wait or a held finger cannot
        // carry over into the next view.
        engine::Time time;
        engine::Input input(time);
        app::AutoplayBot bot(nullptr);
        bot.AfterFrame(c.view, &input);
        // Runs after the bot has acted and before the checks, so one view is enough for a tap to
        // show as a pointer press.
        input.OnInput();
        EXPECT_EQ(input.GetPointerDown(), c.tap.has_value());
        if (c.tap) {
            EXPECT_EQ(input.pointerPosition(), *c.tap);
        }
    }
}

}  // namespace
