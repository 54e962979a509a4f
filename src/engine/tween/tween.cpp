// Handle operations: each looks its tween up by (index, generation) and does nothing when it is gone.
#include "engine/tween/tween.h"

#include "engine/tween/tween_data.h"

#include <algorithm>

namespace engine {

// A default-constructed handle has no manager; it reads as a tween that is gone, so callers need
// one null check.
TweenManager::Data* TweenManager::DataOf(TweenManager* m, TweenId id) { return m ? m->Find(id) : nullptr; }

bool Tween::IsActive() const {
    auto* d = TweenManager::DataOf(manager_, id_);
    return d && !d->done();
}

bool Tween::IsPlaying() const {
    auto* d = TweenManager::DataOf(manager_, id_);
    return d && !d->done() && !d->paused && d->started;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* d = TweenManager::DataOf(manager_, id_)) d->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* d = TweenManager::DataOf(manager_, id_)) d->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* d = TweenManager::DataOf(manager_, id_)) {
        // Zero becomes one run; negative counts stay as they are and mean endless.
        d->loops = loops == 0 ? 1 : loops;
        // A sequence starts its next loop by rewinding its children and playing them forward, so
        // Yoyo has no meaning for it.
        d->loopType = d->kind == kSequence ? LoopType::Restart : type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    if (auto* d = TweenManager::DataOf(manager_, id_)) d->realTime = realTime;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (auto* d = TweenManager::DataOf(manager_, id_)) {
        // A flag of its own tells a tween that never had a target from one whose target was
        // destroyed; only the latter is killed when stepped.
        d->hasTarget = target != nullptr;
        d->target = target ? target->Id() : ObjectId{};
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto* d = TweenManager::DataOf(manager_, id_)) d->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* d = TweenManager::DataOf(manager_, id_)) d->onComplete = std::move(fn);
    return *this;
}

void Tween::Pause() {
    if (auto* d = TweenManager::DataOf(manager_, id_)) d->paused = true;
}

void Tween::Play() {
    if (auto* d = TweenManager::DataOf(manager_, id_)) d->paused = false;
}

void Tween::Complete() {
    if (auto* d = TweenManager::DataOf(manager_, id_)) manager_->CompleteNow(*d);
}

void Tween::Kill(bool complete) {
    if (auto* d = TweenManager::DataOf(manager_, id_)) manager_->KillNow(*d, complete);
}

float Tween::Duration() const {
    auto* d = TweenManager::DataOf(manager_, id_);
    return d ? d->duration : 0.0f;
}

Sequence& Sequence::Append(Tween tween) {
    auto* d = TweenManager::DataOf(manager_, id_);
    // The timeline's length is the insertion point: appending a 1 s tween with a 0.5 s delay to a
    // 2 s sequence puts it at 2 and makes the length 3.5.
    if (d) manager_->AddChild(*d, d->duration, tween);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    auto* d = TweenManager::DataOf(manager_, id_);
    // After appending A (1 s) and B (2 s), lastAt is 1, so a joined tween starts together with B.
    if (d) manager_->AddChild(*d, d->lastAt, tween);
    return *this;
}

Sequence& Sequence::Insert(float at, Tween tween) {
    auto* d = TweenManager::DataOf(manager_, id_);
    if (d) manager_->AddChild(*d, std::max(at, 0.0f), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* d = TweenManager::DataOf(manager_, id_)) {
        // Must be set before the length grows: with length 2 and a 0.5 s interval, lastAt becomes
        // 2 and the length 2.5, so a later Join runs alongside the gap.
        d->lastAt = d->duration;
        d->duration += std::max(seconds, 0.0f);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    auto* d = TweenManager::DataOf(manager_, id_);
    return d ? InsertCallback(d->duration, std::move(fn)) : *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    // Checked before the call is made: without a sequence to adopt it, the new callback tween
    // would stay in the manager and fire on its own.
    if (!TweenManager::DataOf(manager_, id_)) return *this;
    Tween call = manager_->DelayedCall(0, std::move(fn));
    return Insert(at, call);
}

}  // namespace engine
