#pragma once
// Handles to running tweens and sequences. A handle is a weak reference (slot index + generation,
// as Ref<T>): once its tween has completed or been killed the handle reads as inactive and every
// call on it does nothing. Copies of a handle name the same tween.
#include "engine/tween/easing.h"

#include <cstdint>
#include <functional>

namespace engine {

class Object;
class TweenManager;

enum class LoopType {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // odd loops run back from the end value to the start value
};

struct TweenId {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;
    bool operator==(const TweenId&) const = default;
};

class Tween {
public:
    Tween() = default;

    // Neither completed nor killed (a tween waiting out its delay is active).
    bool IsActive() const;
    // Active, not paused and past its delay.
    bool IsPlaying() const;

    // Setters return the handle for chaining. Set a tween's delay and loops before adding it to a
    // sequence: the sequence lays out its timeline when the tween is added.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops < 0 repeats for ever (not inside a sequence). Sequences loop by restarting only.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: real time, running on while the time scale is 0. Children follow their sequence.
    Tween& SetUpdate(bool realTime);
    // The object the tween belongs to: it stops silently once the target is destroyed, and
    // TweenManager::Kill(target) finds it.
    Tween& SetTarget(const Object* target);
    // Called after every step that changed the value (not during the delay).
    Tween& OnUpdate(std::function<void()> fn);
    // Called once, after the final value was applied. A killed tween never calls it.
    Tween& OnComplete(std::function<void()> fn);

    void Pause();
    void Play();
    // Jumps to the end (the end of the current loop for endless loops), runs the completion.
    void Complete();
    // Stops the tween where it is; with complete = true it jumps to the end first.
    void Kill(bool complete = false);

    // One loop without the delay, in seconds.
    float Duration() const;
    TweenId Id() const { return id_; }
    bool operator==(const Tween& o) const { return manager_ == o.manager_ && id_ == o.id_; }

protected:
    friend class TweenManager;
    Tween(TweenManager* manager, TweenId id) : manager_(manager), id_(id) {}

    TweenManager* manager_ = nullptr;
    TweenId id_;
};

// Tweens, intervals and callbacks laid out on one timeline. Children run in timeline order; a
// child's delay counts as part of its span. The sequence's own ease is not used.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the current end of the timeline.
    Sequence& Append(Tween tween);
    // At the start of the last tween, interval or callback added.
    Sequence& Join(Tween tween);
    // At `at` seconds from the start of the sequence.
    Sequence& Insert(float at, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

private:
    friend class TweenManager;
    Sequence(TweenManager* manager, TweenId id) : Tween(manager, id) {}
};

}  // namespace engine
