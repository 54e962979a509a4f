#pragma once
// The frame's input: one primary pointer (first finger or left mouse button) and physical keys.
//
// Everything that produces input (the window's events, an --input script, the autoplay bot) only
// queues events; the queue is applied at the input step at the start of each frame, so one frame
// reads one consistent state. The pointer's pressed state, and each key's, changes at most once per
// frame: a second change waits for the next frame together with everything queued after it, so a
// press and a release that fall into one frame still read "pressed" one frame and "released" the
// next. Positions are logical screen pixels with the origin at the bottom-left.
#include "engine/core/engine.h"
#include "engine/input/input_recorder.h"
#include "engine/input/input_script.h"
#include "engine/input/key_code.h"
#include "engine/math/math.h"

#include <bitset>
#include <string_view>
#include <vector>

namespace engine {

class Input final : public EngineModule {
public:
    // Scripts are played on `time`'s unscaled clock.
    explicit Input(const Time& time) : time_(&time) {}

    // --- the primary pointer
    bool GetPointerDown() const { return pointerDown_; }  // pressed this frame
    bool GetPointerUp() const { return pointerUp_; }      // released or cancelled this frame
    bool GetPointer() const { return pointerHeld_; }      // held
    // This frame's release was a cancel (focus lost, touch cancelled): end drags, click nothing.
    bool pointerCancelled() const { return pointerCancelled_; }
    Vector2 pointerPosition() const { return pointerPosition_; }

    // --- keys
    bool GetKeyDown(KeyCode key) const { return Bit(keysDown_, key); }  // pressed this frame
    bool GetKey(KeyCode key) const { return Bit(keysHeld_, key); }      // held
    bool GetKeyDown(std::string_view name) const { return GetKeyDown(KeyFromName(name)); }

    // --- producers
    void PressPointer(Vector2 position) { queue_.push_back({Kind::Press, position}); }
    void MovePointer(Vector2 position) { queue_.push_back({Kind::Move, position}); }
    void ReleasePointer(Vector2 position) { queue_.push_back({Kind::Release, position}); }
    // Releases the pointer where it is.
    void ReleasePointer() { queue_.push_back({Kind::Release, {}, KeyCode::None, false}); }
    // Releases the pointer where it is, marked as cancelled; nothing when it is not held.
    void CancelPointer() { queue_.push_back({Kind::Cancel, {}, KeyCode::None, false}); }
    void PressKey(KeyCode key) { queue_.push_back({Kind::KeyPress, {}, key, false}); }
    void ReleaseKey(KeyCode key) { queue_.push_back({Kind::KeyRelease, {}, key, false}); }
    // Plays a parsed script: each event joins the queue in the first frame whose unscaled time has
    // reached the event's time (a recording's: in its frame). Replaces a script already playing.
    void PlayScript(std::vector<InputScriptEvent> events);
    bool scriptFinished() const { return scriptNext_ >= script_.size(); }

    // Writes down what this input applies, once started (input_recorder.h).
    InputRecorder& recorder() { return recorder_; }
    const InputRecorder& recorder() const { return recorder_; }

    void OnInput() override;

private:
    enum class Kind { Press, Move, Release, Cancel, KeyPress, KeyRelease };
    struct Queued {
        Kind kind;
        Vector2 position;
        KeyCode key = KeyCode::None;
        bool hasPosition = true;
    };
    using KeyBits = std::bitset<static_cast<size_t>(KeyCode::Count)>;
    static bool Bit(const KeyBits& bits, KeyCode key) {
        return key != KeyCode::None && bits.test(static_cast<size_t>(key));
    }
    void FeedScript();
    // Applies one event; false when it must wait for the next frame.
    bool Apply(const Queued& e, bool& pointerChanged, KeyBits& keyChanged);
    void Record(InputScriptEvent::Kind kind, Vector2 position, bool hasPosition, KeyCode key);

    const Time* time_;
    std::vector<Queued> queue_;
    std::vector<InputScriptEvent> script_;
    size_t scriptNext_ = 0;
    bool pointerDown_ = false, pointerUp_ = false, pointerHeld_ = false, pointerCancelled_ = false;
    Vector2 pointerPosition_{0, 0};
    KeyBits keysDown_, keysHeld_;
    InputRecorder recorder_;
};

// The current engine's input; an idle one that never changes when the engine has no Input module.
Input& GetInput();

}  // namespace engine
