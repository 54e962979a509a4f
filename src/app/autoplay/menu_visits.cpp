/*
 * Works through two menus by at most one tap per call. Act starts a visit only when the hero is
 * calm, then passes each call to Goals or Settings, which keep their place in step_. A false from
 * either ends the visit, and so does running out of taps. Buttons are looked up afresh in each
 * view, so a step goes by what the screen shows now and not by what the last tap was meant to do.
 */
#include "app/autoplay/menu_visits.h"

#include "app/autoplay/pointer_hand.h"

#include <algorithm>

namespace app {

namespace {

using Vornel::ButtonKind;
using Vornel::ButtonView;

constexpr double kSettingsAt = 5;     // game seconds: the one look into the settings
constexpr double kGoalsAgain = 15;    // a badge calls the bot back no sooner than this
constexpr double kGoalsEvery = 150;   // a look at the goals even with nothing to collect
constexpr int kMostTaps = 16;         // a visit that cannot finish in this many gives up

const ButtonView* Tappable(const ButtonView* b) { return b && b->interactable ? b : nullptr; }

const ButtonView* Tappable(const Vornel::GameView& view, ButtonKind kind) { return Tappable(view.Button(kind)); }

// The first tappable button of that kind (on that panel).
const ButtonView* FirstTappable(const Vornel::GameView& view, ButtonKind kind, int panel,
                                bool (*also)(const ButtonView&) = nullptr) {
    for (const ButtonView& b : view.buttons)
        if (b.kind == kind && b.panel == panel && b.interactable && (!also || also(b))) return &b;
    return nullptr;
}

void Tap(engine::Input& input, PointerHand& hand, const ButtonView& b) { hand.Tap(input, b.centre()); }

}  // namespace

bool MenuVisits::Act(engine::Input& input, PointerHand& hand, const Vornel::GameView& view) {
    const double seconds = view.seconds;
    // Calm is asked only to start a visit; one under way goes on until its steps or its taps run
    // out.
    if (visit_ == Visit::None) {
        if (!Calm(view)) return false;
        if (!settingsDone_ && view.screens.settings && seconds >= kSettingsAt) {
            visit_ = Visit::Settings;
        } else if (view.screens.goals && (seconds - lastGoals_ >= kGoalsEvery ||
                                          (seconds - lastGoals_ >= kGoalsAgain && view.screens.goalsBadge > 0))) {
            visit_ = Visit::Goals;
            // Counted from the start of the visit, so one that gives up waits as well: begun at 40
            // seconds, the next can come at 55 with a badge or at 190 without.
            lastGoals_ = seconds;
        } else {
            return false;
        }
        step_ = 0;
        taps_ = 0;
    }
    // The sixteenth call may still tap; the seventeenth ends the visit before any step runs.
    bool busy = ++taps_ <= kMostTaps;
    if (busy && visit_ == Visit::Goals) busy = view.screens.goals && Goals(input, hand, view);
    if (busy && visit_ == Visit::Settings) busy = view.screens.settings && Settings(input, hand, view);
    if (!busy) {
        // Set however the visit ends, so a settings panel that could not be opened is not tried
        // again.
        if (visit_ == Visit::Settings) settingsDone_ = true;
        visit_ = Visit::None;
    }
    return busy;
}

bool MenuVisits::Calm(const Vornel::GameView& view) {
    const Vornel::HeroView& hero = view.hero;
    if (!hero.present || hero.dead || hero.location >= 0 || hero.touched) return false;
    if (view.screens.modalOpen || view.screens.teleporting) return false;
    return view.timeScale > 0;
}

// Steps: 0 open the screen, 1-3 each panel in turn (its tab, then every complete row or the
// daily gift), 4 close it.
bool MenuVisits::Goals(engine::Input& input, PointerHand& hand, const Vornel::GameView& view) {
    const Vornel::ScreensView& screens = view.screens;
    // Finding the screen shut past step 0 ends the visit: either the closing tap has worked or the
    // opening one has not.
    if (!screens.goalsOpen) {
        const ButtonView* open = Tappable(view, ButtonKind::goalsOpen);
        if (step_ != 0 || !open) return false;
        Tap(input, hand, *open);
        step_ = 1;
        return true;
    }
    // A screen that is already open skips the opening tap.
    step_ = std::max(step_, 1);
    for (; step_ <= 3; ++step_) {
        const int panel = step_ - 1;
        if (!screens.goalsPanelOpen[panel]) {
            const ButtonView* tab = FirstTappable(view, ButtonKind::goalsTab, panel);
            // A tab that cannot be tapped skips its panel. After a tab tap step_ stays, so the
            // next call looks at the same panel for something to collect.
            if (!tab) continue;
            Tap(input, hand, *tab);
            return true;
        }
        if (step_ < 3) {
            // step_ stays here too: one row goes per call until the panel has no complete row left
            // to tap.
            if (const ButtonView* row = FirstTappable(view, ButtonKind::goalsRow, panel, [](const ButtonView& b) { return b.complete; })) {
                Line(view.seconds, "goals", "collects " + row->label + " " + std::to_string(row->level + 1));
                Tap(input, hand, *row);
                return true;
            }
        } else if (const ButtonView* claim = FirstTappable(view, ButtonKind::goalsDaily, panel)) {
            Line(view.seconds, "goals", "claims the daily gift");
            Tap(input, hand, *claim);
            return true;
        }
    }
    const ButtonView* close = Tappable(view, ButtonKind::goalsClose);
    // The loop leaves step_ at 4 with the closing tap still due. At 5 it has been sent, and a
    // screen still open then ends the visit without a second try.
    if (step_ > 4 || !close) return false;
    Tap(input, hand, *close);
    step_ = 5;
    return true;
}

// Steps: 0 open the panel, 1 sound off, 2 sound on again, 3 close it; each line tells what the
// switch shows after the tap before.
bool MenuVisits::Settings(engine::Input& input, PointerHand& hand, const Vornel::GameView& view) {
    const ButtonView* show = Tappable(view, ButtonKind::settingsOpen);
    if (step_ == 0) {
        step_ = 1;
        // A panel found open needs no tap, and the same call goes on to the sound switch.
        if (!view.screens.settingsOpen) {
            if (!show) return false;
            Tap(input, hand, *show);
            return true;
        }
    }
    if (step_ == 2 || step_ == 3) Line(view.seconds, "settings", view.record.soundOn ? "sound on" : "sound off");
    // A switch that cannot be tapped falls through to closing the panel.
    if (const ButtonView* sound = Tappable(view, ButtonKind::settingsSound); step_ <= 2 && sound) {
        Tap(input, hand, *sound);
        ++step_;
        return true;
    }
    if (step_ > 3) return false;
    step_ = 4;
    const ButtonView* exit = Tappable(view, ButtonKind::settingsClose);
    // With no close button to tap, the button that opens the panel is used instead.
    const ButtonView* close = exit ? exit : show;
    if (!close) return false;
    Tap(input, hand, *close);
    return true;
}

void MenuVisits::Line(double seconds, const char* what, const std::string& detail) {
    if (!progress_) return;
    // The small addend keeps a time just under a whole second from being cut down: 59.9999999
    // prints as 1:00.
    const long long whole = static_cast<long long>(seconds + 1e-6);
    std::fprintf(progress_, "autoplay %s %lld:%02lld %s\n", what, whole / 60, whole % 60, detail.c_str());
    std::fflush(progress_);
}

}  // namespace app
