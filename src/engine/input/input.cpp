/*
 * Turns queued pointer and key events into one consistent state per frame. OnInput clears the last
 * frame's edge flags, opens the recorder's frame, lets FeedScript append the script events now
 * due, then runs Apply down the queue until an event has to wait. What was applied leaves the
 * queue; the rest keeps its order for the next frame. Script events go through the same producers
 * as live ones, so both meet the same rules, and Apply passes what took effect to Record.
 */
#include "engine/input/input.h"

namespace engine {

namespace {
// Script times are written with two decimals; frame clocks are sums of 1/fps and fall a hair short.
constexpr double kScriptTimeSlack = 1e-6;
}  // namespace

void Input::PlayScript(std::vector<InputScriptEvent> events) {
    // Event times count from the clock's zero and not from this call: a script begun at 10 s with
    // events at 1 and 2 queues both in the next frame. Events of the former script that already
    // reached the queue stay there.
    script_ = std::move(events);
    scriptNext_ = 0;
}

void Input::FeedScript() {
    const double now = time_->unscaledTime + kScriptTimeSlack;
    auto due = [&](const InputScriptEvent& e) {
        return e.frame > 0 ? static_cast<uint64_t>(e.frame) <= time_->frameCount : e.time <= now;
    };
    // Stops at the first event not yet due, so a later one cannot overtake it; the script has to
    // be in playing order.
    for (; scriptNext_ < script_.size() && due(script_[scriptNext_]); ++scriptNext_) {
        const InputScriptEvent& e = script_[scriptNext_];
        switch (e.kind) {
            case InputScriptEvent::Kind::Down:
                PressPointer(e.position);
                break;
            case InputScriptEvent::Kind::Move:
                MovePointer(e.position);
                break;
            case InputScriptEvent::Kind::Up:
                if (e.hasPosition) ReleasePointer(e.position);
                else ReleasePointer();
                break;
            case InputScriptEvent::Kind::Cancel:
                CancelPointer();
                break;
            case InputScriptEvent::Kind::KeyDown:
                PressKey(e.key);
                break;
            case InputScriptEvent::Kind::KeyUp:
                ReleaseKey(e.key);
                break;
            case InputScriptEvent::Kind::Tap:
                PressPointer(e.position);
                ReleasePointer(e.position);
                break;
            case InputScriptEvent::Kind::Key:
                PressKey(e.key);
                ReleaseKey(e.key);
                break;
        }
    }
}

void Input::Record(InputScriptEvent::Kind kind, Vector2 position, bool hasPosition, KeyCode key) {
    if (!recorder_.recording()) return;
    InputScriptEvent e;
    e.kind = kind;
    e.position = position;
    e.hasPosition = hasPosition;
    e.key = key;
    recorder_.Add(e);
}

bool Input::Apply(const Queued& e, bool& pointerChanged, KeyBits& keyChanged) {
    using Recorded = InputScriptEvent::Kind;
    switch (e.kind) {
        case Kind::Move:
            pointerPosition_ = e.position;
            Record(Recorded::Move, e.position, true, KeyCode::None);
            return true;
        case Kind::Press:
            if (pointerHeld_) {  // a producer lost track; keep the one press going
                pointerPosition_ = e.position;
                Record(Recorded::Move, e.position, true, KeyCode::None);
                return true;
            }
            if (pointerChanged) return false;
            pointerChanged = true;
            pointerHeld_ = pointerDown_ = true;
            pointerPosition_ = e.position;
            Record(Recorded::Down, e.position, true, KeyCode::None);
            return true;
        case Kind::Release:
        case Kind::Cancel:
            // Checked before the once-a-frame limit: a release with nothing held is dropped at
            // once and does not stall the queue.
            if (!pointerHeld_) return true;
            if (pointerChanged) return false;
            pointerChanged = true;
            pointerHeld_ = false;
            pointerUp_ = true;
            pointerCancelled_ = e.kind == Kind::Cancel;
            if (e.hasPosition) pointerPosition_ = e.position;
            Record(pointerCancelled_ ? Recorded::Cancel : Recorded::Up, e.position,
                   e.hasPosition && !pointerCancelled_, KeyCode::None);
            return true;
        case Kind::KeyPress:
        case Kind::KeyRelease: {
            if (e.key == KeyCode::None) return true;
            size_t k = static_cast<size_t>(e.key);
            bool press = e.kind == Kind::KeyPress;
            // Drops a repeat, such as a keyboard's auto-repeat of a held key, before it can count
            // as this frame's change or reach the recorder.
            if (keysHeld_.test(k) == press) return true;
            if (keyChanged.test(k)) return false;
            keyChanged.set(k);
            keysHeld_.set(k, press);
            if (press) keysDown_.set(k);
            Record(press ? Recorded::KeyDown : Recorded::KeyUp, {}, false, e.key);
            return true;
        }
    }
    return true;
}

void Input::OnInput() {
    pointerDown_ = pointerUp_ = pointerCancelled_ = false;
    keysDown_.reset();
    // Has to come before Apply: the recorder stamps an event with the number of frames begun, so
    // this frame must already be counted.
    recorder_.BeginFrame(time_->frameStep);
    FeedScript();
    bool pointerChanged = false;
    KeyBits keyChanged;
    size_t applied = 0;
    while (applied < queue_.size() && Apply(queue_[applied], pointerChanged, keyChanged)) ++applied;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
}

Input& GetInput() {
    if (Engine::Exists())
        if (Input* in = Engine::Get().GetModule<Input>()) return *in;
    // The idle Input keeps a pointer to this clock, so the clock is static too and is constructed
    // first.
    static const Time idleClock;
    static Input idle(idleClock);
    return idle;
}

}  // namespace engine
