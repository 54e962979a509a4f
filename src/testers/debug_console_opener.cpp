/*
 * Turns a long press into access to the cheat panel. Update follows the press, sums its time in
 * timer and opens the number pad; a matching code sets cheatsUnlocked, and from then on
 * OnPointerDown flips cheatsOpened. Both paths send the state through SignalOpenCheatPanel and
 * apply it to CheatsObjects.
 */
#include "testers/debug_console_opener.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_module.h"
#include "framework/signal_bus.h"
#include "framework/signals.h"

namespace Vornel {

void DebugConsoleOpener::Start() {
    if (settings) password = settings->password;
    for (const auto& o : CheatsObjects)
        if (o) o->SetActive(false);
    SignalBus::Get<SignalOpenCheatPanel>().Dispatch(false);
}

bool DebugConsoleOpener::PointerOnMe() const {
    auto* ui = engine::Engine::Get().GetModule<engine::ui::UiModule>();
    engine::ui::Graphic* hit = ui ? ui->HitTest(engine::GetInput().pointerPosition()) : nullptr;
    // Climbs from the graphic that was hit, so a press on a child of this element counts too.
    for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (t == &transform()) return true;
    return false;
}

void DebugConsoleOpener::ShowObjects() {
    // With Closeable false the condition holds whatever cheatsOpened says, so a press cannot hide
    // the objects again.
    for (const auto& o : CheatsObjects)
        if (o) o->SetActive(!Closeable || cheatsOpened);
}

void DebugConsoleOpener::OnPointerDown() {
    touched = true;
    if (!cheatsUnlocked) return;
    // Unlocking leaves cheatsOpened true, so the first press afterwards closes a closeable panel.
    cheatsOpened = !cheatsOpened;
    SignalBus::Get<SignalOpenCheatPanel>().Dispatch(!Closeable || cheatsOpened);
    ShowObjects();
}

void DebugConsoleOpener::Update() {
    const engine::Input& input = engine::GetInput();
    if (input.GetPointerDown() && PointerOnMe()) OnPointerDown();
    // Released, or slid off the element: holding must be continuous.
    else if (touched && (!input.GetPointer() || !PointerOnMe())) OnPointerUp();

    timer = touched ? timer + engine::GetTime().deltaTime : 0;
    // The keyboard test prevents a second pad while the press goes on.
    if (timer >= static_cast<float>(secsToOpen) && !cheatsUnlocked && !keyboard)
        keyboard = engine::ui::NumberPad::Open("");
    engine::ui::NumberPad* pad = keyboard.Get();
    // Only four characters can match, so a password of another length never unlocks.
    if (pad && pad->text.size() == 4 && pad->text == password) {
        pad->Close();
        keyboard = nullptr;
        cheatsOpened = true;
        cheatsUnlocked = true;
        SignalBus::Get<SignalOpenCheatPanel>().Dispatch(!Closeable || cheatsOpened);
        ShowObjects();
    }
}

SG_TYPE(DebugConsoleOpener, engine::Component) {
    SG_FIELD(secsToOpen);
    SG_FIELD(CheatsObjects);
    SG_FIELD(Closeable);
    SG_FIELD(settings);
}

SG_TYPE(DebugConfig, engine::Asset) { SG_FIELD(password); }

}  // namespace Vornel
