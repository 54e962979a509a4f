/*
 * Keeps the open panels in a vector ordered from first opened to last, fed by each panel's own
 * enable and disable callbacks. The entries are weak handles, so every query steps over those
 * whose panel is gone, and such entries are erased at the next open or close.
 */
#include "framework/modal_screens.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/register.h"

#include <algorithm>

namespace Vornel {

void ModalScreen::OnEnable() { ModalScreens::Of(gameObject().engine()).Opened(*this); }

void ModalScreen::OnDisable() { ModalScreens::Of(gameObject().engine()).Closed(*this); }

ModalScreens& ModalScreens::Of(engine::Engine& engine) { return engine.Owned<ModalScreens>(); }

void ModalScreens::Opened(ModalScreen& screen) {
    // Dropping any earlier entry first keeps each screen in the list once and moves a reopened one
    // to the top: A, B, then A again leaves B, A.
    Closed(screen);
    open_.emplace_back(&screen);
}

void ModalScreens::Closed(ModalScreen& screen) {
    std::erase_if(open_, [&](const engine::Ref<ModalScreen>& s) { return !s || s.Get() == &screen; });
}

std::vector<ModalScreen*> ModalScreens::Open() const {
    std::vector<ModalScreen*> out;
    for (const auto& s : open_)
        if (ModalScreen* screen = s.Get()) out.push_back(screen);
    return out;
}

// Asks Top() instead of testing open_.empty(), since the vector may hold nothing but dead handles.
bool ModalScreens::AnyOpen() const { return Top() != nullptr; }

ModalScreen* ModalScreens::Top() const {
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
        if (ModalScreen* s = it->Get()) return s;
    return nullptr;
}

bool ModalScreens::IsOpen(ModalKind kind) const {
    return std::any_of(open_.begin(), open_.end(), [kind](const auto& s) { return s && s->kind == kind; });
}

bool ModalScreens::HoldsPlay() const {
    return std::any_of(open_.begin(), open_.end(), [](const auto& s) { return s && s->holdsPlay; });
}

bool ModalScreens::HoldsJoystick() const {
    return std::any_of(open_.begin(), open_.end(), [](const auto& s) { return s && s->holdsJoystick; });
}

SG_TYPE(ModalScreen, engine::Component) {
    SG_FIELD(kind);
    SG_FIELD(holdsPlay);
    SG_FIELD(holdsJoystick);
}

}  // namespace Vornel
