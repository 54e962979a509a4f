/*
 * Steps tweens, sequences and delayed callbacks, all held as Data records in one pool and named by
 * index and generation. OnTweens adds the elapsed game or real time to the clock of every runnable
 * top-level record, and Advance then writes an eased value, moves a sequence's children along its
 * timeline, or fires a callback. User functions run in the middle of a step and may kill or
 * complete the tween being stepped, so done() is tested again after them. Completing and killing
 * only set flags; records are freed in the sweep that ends OnTweens, so a Data reference outlives
 * the callbacks of its step.
 */
#include "engine/tween/tween_manager.h"

#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/tween/tween_data.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Clock sums of 1/fps steps land a hair short of whole seconds; this keeps a 1 s tween at 1 s.
constexpr double kEps = 1e-9;

float Unclamped(float a, float b, float k) { return a + (b - a) * k; }
Vector3 Unclamped(const Vector3& a, const Vector3& b, float k) { return a + (b - a) * k; }
Color Unclamped(const Color& a, const Color& b, float k) {
    return {Unclamped(a.r, b.r, k), Unclamped(a.g, b.g, k), Unclamped(a.b, b.b, k), Unclamped(a.a, b.a, k)};
}
// glm::slerp takes the shorter arc, so an end rotation 270 degrees away is reached by turning 90
// degrees the other way.
Quaternion Unclamped(const Quaternion& a, const Quaternion& b, float k) { return glm::slerp(a, b, k); }

// The start-value reader and the value writer of a "to" tween; they share the start value.
template <class V, class Get, class Set>
std::pair<std::function<void()>, std::function<void(float)>> FromTo(Get getter, Set setter, V end) {
    // The two functions are stored separately, so the start value lives in shared storage: the
    // first writes it when the tween really starts, the second reads it on every step.
    auto from = std::make_shared<V>();
    return {[getter = std::move(getter), from] { *from = getter(); },
            [setter = std::move(setter), from, end](float k) { setter(Unclamped(*from, end, k)); }};
}

// A component is judged by its game object, and a game object by the root of its hierarchy, so
// children of a persistent root count as persistent. A destroyed target gives null in every cast
// and returns false.
bool OnPersistentObject(ObjectId id) {
    Object* o = objects::Find(id);
    if (dynamic_cast<Asset*>(o)) return true;  // assets live as long as the process
    auto* go = dynamic_cast<GameObject*>(o);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(o)) go = &c->gameObject();
    return go && go->transform().root().gameObject().isPersistent();
}

}  // namespace

// Both clocks begin at the current time; otherwise the first step would count everything since
// start-up as one delta.
TweenManager::TweenManager(const Time& time) : time_(time), lastGame_(time.time), lastReal_(time.unscaledTime) {}

TweenManager::~TweenManager() = default;

// The manager is created on first use and then found again as the engine's module.
TweenManager& TweenManager::Of(Engine& engine) {
    if (auto* m = engine.GetModule<TweenManager>()) return *m;
    return *engine.AddModule(std::make_unique<TweenManager>(engine.time()));
}

// ---------------------------------------------------------------- slots

TweenManager::Data* TweenManager::Find(TweenId id) const { return pool_.Get(id); }

// The birth frame keeps a new tween out of the frame it was made in, whose delta passed before it
// existed. A negative duration becomes 0, which finishes on the first step after the delay.
TweenManager::Data& TweenManager::Make(int kind, float duration) {
    const TweenId id = pool_.Add(std::make_unique<Data>());
    Data& d = *pool_.Get(id);
    d.id = id;
    d.kind = static_cast<TweenKind>(kind);
    d.duration = std::max(duration, 0.0f);
    d.birthFrame = time_.frameCount;
    running_.push_back(d.id);
    return d;
}

Tween TweenManager::Handle(const Data& d) { return Tween(this, d.id); }

// Frees a sequence's children along with it, nested ones included; an id that is already stale is
// skipped.
void TweenManager::Free(TweenId id) {
    Data* d = Find(id);
    if (!d) return;
    for (const auto& c : d->children) Free(c.id);
    pool_.Remove(id);
}

// The span on a timeline: delay 0.5, duration 2 and 3 loops give 6.5. An endless tween counts as
// one loop.
double TweenManager::FullDuration(const Data& d) {
    return d.delay + static_cast<double>(d.duration) * std::max(d.loops, 1);
}

// ---------------------------------------------------------------- stepping

void TweenManager::OnTweens() {
    // A clock that was set back gives a delta of 0, so tweens never run backwards because of it.
    double gameDelta = std::max(0.0, time_.time - lastGame_);
    double realDelta = std::max(0.0, time_.unscaledTime - lastReal_);
    lastGame_ = time_.time;
    lastReal_ = time_.unscaledTime;
    const uint64_t frame = time_.frameCount;

    // Tweens made by callbacks during this walk join it next frame.
    const size_t n = running_.size();
    // Walks by index because a callback may append to running_, which can move its storage.
    for (size_t i = 0; i < n; ++i) {
        Data* d = Find(running_[i]);
        // Children are skipped since their sequence advances them; stepping them here too would
        // move them twice.
        if (!d || d->done() || d->parent.index != 0 || d->paused || d->birthFrame >= frame) continue;
        Advance(*d, d->elapsed + (d->realTime ? realDelta : gameDelta));
    }

    // A child leaves this list but keeps its record, even when completed, until its top-level
    // sequence is freed: a looping sequence revives it in Rewind.
    std::erase_if(running_, [&](TweenId id) {
        Data* d = Find(id);
        if (!d || d->parent.index != 0) return true;  // gone, or now driven by its sequence
        if (!d->done()) return false;
        Free(id);
        return true;
    });
}

// `local` is an absolute position on the tween's own clock, delay included, not a delta. It is
// stored before the delay test, so time spent waiting adds up from frame to frame.
void TweenManager::Advance(Data& d, double local) {
    if (d.done()) return;
    d.elapsed = local;
    if (d.TargetGone()) {
        MarkKilled(d);  // silently: the object it would write to is gone
        return;
    }
    // The tolerance lets a delay of 1 s end at a clock sum of 0.9999999999.
    if (local - d.delay < -kEps) return;
    switch (d.kind) {
        case kTweener: AdvanceTweener(d, std::max(0.0, local - d.delay)); break;
        case kSequence: AdvanceSequence(d, std::max(0.0, local - d.delay)); break;
        case kCallback:
            d.started = true;
            if (d.start) d.start();
            // The function may have killed its own tween, which then must not complete.
            if (!d.done()) Finish(d);
            break;
    }
}

// The flag is set before the callback runs, so completing or killing the same tween from inside it
// does nothing and onComplete cannot run twice.
void TweenManager::Finish(Data& d) {
    d.completed = true;
    if (d.onComplete) {
        auto fn = d.onComplete;  // the callback may replace it
        fn();
    }
}

// `t` is the time since the delay ended. The start value is read on the first step that gets here,
// so the motion begins from wherever the object is by then.
void TweenManager::AdvanceTweener(Data& d, double t) {
    if (!d.started) {
        d.started = true;
        if (d.start) d.start();
    }
    const bool endless = d.loops < 0;
    const double dur = d.duration;
    const int loops = std::max(d.loops, 1);
    // A zero duration finishes at once even for an endless tween, which also keeps the divisions
    // below away from zero.
    const bool finish = dur <= 0 || (!endless && t + kEps >= dur * loops);
    double loop, frac;
    if (finish) {
        // The end is set explicitly because t / dur would point at the start of a loop that does
        // not exist. With dur 1 and 2 loops, t = 2 gives loop 1 at fraction 1; under Yoyo that is
        // the start value.
        loop = endless ? 0 : loops - 1;
        frac = 1;
    } else {
        // With dur 2, t = 5 gives loop 2 and fraction 0.5.
        loop = std::floor(t / dur);
        frac = std::clamp((t - loop * dur) / dur, 0.0, 1.0);
    }
    // Loops count from 0, so loops 1, 3 and so on run back. Progress is reversed before easing, so
    // the way back retraces the same curve.
    const bool backward = d.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0;
    if (d.apply) d.apply(Evaluate(d.ease, static_cast<float>(backward ? 1.0 - frac : frac)));
    if (d.done()) return;
    if (d.onUpdate) {
        auto fn = d.onUpdate;
        fn();
        if (d.done()) return;
    }
    if (finish) Finish(d);
}

// Brings the sequence to `t` seconds past its delay, playing out each loop it crosses. onUpdate
// runs once per step, however many loops were crossed.
void TweenManager::AdvanceSequence(Data& d, double t) {
    d.started = true;
    const double dur = d.duration;
    const bool endless = d.loops < 0;
    const int loops = std::max(d.loops, 1);
    auto update = [&] {
        if (!d.onUpdate) return;
        auto fn = d.onUpdate;
        fn();
    };
    if (dur <= 0) {  // callbacks only: all at once, no loops to speak of
        RenderChildren(d, 0);
        if (d.done()) return;
        update();
        if (!d.done()) Finish(d);
        return;
    }
    // Every loop boundary crossed in this step finishes that loop before the next one starts.
    double loopStart = d.loopsDone * dur;
    // With dur 2 and no loop done yet, t = 5 plays two whole loops and leaves the third at 1 s.
    while (t - loopStart + kEps >= dur) {
        RenderChildren(d, dur);
        if (d.done()) return;
        ++d.loopsDone;
        loopStart += dur;
        // The last loop returns before Rewind, so the children stay completed at their end values.
        if (!endless && d.loopsDone >= loops) {
            update();
            if (!d.done()) Finish(d);
            return;
        }
        Rewind(d);
    }
    RenderChildren(d, t - loopStart);
    if (!d.done()) update();
}

void TweenManager::RenderChildren(Data& seq, double position) {
    // A long step may cross several starts and ends: stop at each in time order, so completions
    // fire and start values are read as they would be in small steps.
    std::vector<double> stops;
    // Collects child starts and ends strictly between the old and new position. If A spans 0 to 1
    // and B spans 1 to 2, a step from 0.5 to 1.5 stops at 1: A lands on its end value before B
    // reads its start value there.
    for (const auto& c : seq.children) {
        const Data* child = Find(c.id);
        if (!child || child->done()) continue;
        for (double s : {c.at + child->delay, c.at + FullDuration(*child)})
            if (s > seq.position + kEps && s < position - kEps) stops.push_back(s);
    }
    std::sort(stops.begin(), stops.end());
    stops.push_back(position);
    for (double stop : stops) {
        seq.position = stop;
        const auto children = seq.children;  // copy: a callback may add children
        for (const auto& c : children) {
            // Children are sorted by start time, so none after this one has begun either.
            if (stop + kEps < c.at) break;
            // Looked up and tested at every stop, because an earlier child's callback may have
            // killed this one.
            Data* child = Find(c.id);
            if (!child || child->done()) continue;
            Advance(*child, std::max(0.0, stop - c.at));
            // A child's callback may have ended the whole sequence.
            if (seq.done()) return;
        }
    }
}

// Resets clocks and completion through the whole tree but writes no values; the next
// RenderChildren does that. Killed children stay out of later loops.
void TweenManager::Rewind(Data& d) {
    d.position = 0;
    for (const auto& c : d.children) {
        Data* child = Find(c.id);
        if (!child || child->killed) continue;
        // Start values stay as first read, so each loop replays the same motion.
        child->completed = false;
        child->elapsed = 0;
        child->loopsDone = 0;
        Rewind(*child);
    }
}

void TweenManager::CompleteNow(Data& d) {
    if (d.done()) return;
    if (d.loops < 0) {  // endless: finish the loop it is in
        double t = std::max(0.0, d.elapsed - d.delay);
        double loop = d.kind == kSequence ? d.loopsDone : (d.duration > 0 ? std::floor(t / d.duration) : 0);
        // Turns an endless tween into a finite one that ends with its current loop: duration 2 and
        // 5 s past the delay give loop 2, so loops becomes 3 and the end is at 6 s. The cap keeps
        // the conversion within int.
        d.loops = static_cast<int>(std::min(loop, 1e9)) + 1;
    }
    // One step to the very end skips what is left of the delay, yet still reads the start value
    // and runs the callbacks on the way.
    Advance(d, FullDuration(d));
}

// After a normal completion the tween is already done, so it is not marked killed as well.
void TweenManager::KillNow(Data& d, bool complete) {
    if (complete) CompleteNow(d);
    if (!d.done()) MarkKilled(d);
}

// Marks the whole tree and runs no callback.
void TweenManager::MarkKilled(Data& d) {
    d.killed = true;
    for (const auto& c : d.children)
        if (Data* child = Find(c.id)) MarkKilled(*child);
}

bool TweenManager::AddChild(Data& seq, double at, const Tween& child) {
    Data* c = child.manager_ == this ? Find(child.id_) : nullptr;
    bool cycle = false;
    // Climbs from the sequence through its parents, so a sequence cannot be added to itself or to
    // anything nested inside it. Such a loop would make the recursive walks endless.
    for (Data* p = &seq; p; p = Find(p->parent)) cycle |= p == c;
    if (!c || c->done() || c->parent.index != 0 || c->started || cycle || seq.done()) {
        log::Warning("Sequence: only a new tween that is in no sequence can be added; ignored");
        return false;
    }
    if (c->loops < 0) {
        log::Warning("Sequence: a tween that loops for ever runs once inside a sequence");
        c->loops = 1;
    }
    // From here on OnTweens no longer steps the child and drops it from running_.
    c->parent = seq.id;
    // Inserts behind children with the same start time, so those run in the order they were added.
    auto pos = std::upper_bound(seq.children.begin(), seq.children.end(), at,
                                [](double a, const Data::Child& e) { return a < e.at; });
    seq.children.insert(pos, {at, c->id});
    // The timeline only grows: a child at 1 with delay 0.5 and duration 2 ends at 3.5, which
    // lengthens a 2 s sequence but not a 5 s one.
    seq.duration = static_cast<float>(std::max<double>(seq.duration, at + FullDuration(*c)));
    seq.lastAt = at;
    return true;
}

// ---------------------------------------------------------------- making tweens

Tween TweenManager::Value(float from, float to, float duration, std::function<void(float)> setter) {
    Data& d = Make(kTweener, duration);
    // Both ends are fixed at creation, so there is no start function to run. Without a target
    // nothing ties the tween to an object's lifetime, and a scene unload kills it.
    d.apply = [setter = std::move(setter), from, to](float k) { setter(Unclamped(from, to, k)); };
    return Handle(d);
}

Tween TweenManager::Value(const Vector3& from, const Vector3& to, float duration,
                          std::function<void(const Vector3&)> setter) {
    Data& d = Make(kTweener, duration);
    d.apply = [setter = std::move(setter), from, to](float k) { setter(Unclamped(from, to, k)); };
    return Handle(d);
}

Tween TweenManager::Value(const Color& from, const Color& to, float duration,
                          std::function<void(const Color&)> setter) {
    Data& d = Make(kTweener, duration);
    d.apply = [setter = std::move(setter), from, to](float k) { setter(Unclamped(from, to, k)); };
    return Handle(d);
}

Tween TweenManager::To(const Object* target, std::function<float()> getter, std::function<void(float)> setter,
                       float end, float duration) {
    Data& d = Make(kTweener, duration);
    // The getter is only stored here; it is first called when the delay is over.
    std::tie(d.start, d.apply) = FromTo<float>(std::move(getter), std::move(setter), end);
    return Handle(d).SetTarget(target);
}

Tween TweenManager::To(const Object* target, std::function<Vector3()> getter,
                       std::function<void(const Vector3&)> setter, const Vector3& end, float duration) {
    Data& d = Make(kTweener, duration);
    std::tie(d.start, d.apply) = FromTo<Vector3>(std::move(getter), std::move(setter), end);
    return Handle(d).SetTarget(target);
}

Tween TweenManager::To(const Object* target, std::function<Color()> getter, std::function<void(const Color&)> setter,
                       const Color& end, float duration) {
    Data& d = Make(kTweener, duration);
    std::tie(d.start, d.apply) = FromTo<Color>(std::move(getter), std::move(setter), end);
    return Handle(d).SetTarget(target);
}

Tween TweenManager::To(const Object* target, std::function<Quaternion()> getter,
                       std::function<void(const Quaternion&)> setter, const Quaternion& end, float duration) {
    Data& d = Make(kTweener, duration);
    std::tie(d.start, d.apply) = FromTo<Quaternion>(std::move(getter), std::move(setter), end);
    return Handle(d).SetTarget(target);
}

namespace {
// Transform tweens reach their transform through a handle; the target check stops them first.
template <class V>
std::pair<std::function<V()>, std::function<void(const V&)>> Access(Transform& t, V (Transform::*get)() const,
                                                                   void (Transform::*set)(const V&)) {
    // The functions hold a Ref rather than the transform's address, so a destroyed transform reads
    // as a default value and ignores writes.
    Ref<Transform> ref(&t);
    return {[ref, get] { return ref ? (ref.Get()->*get)() : V{}; },
            [ref, set](const V& v) {
                if (Transform* p = ref.Get()) (p->*set)(v);
            }};
}
// The same for getters that return a const reference; the signature of the member passed in
// selects the overload.
template <class V>
std::pair<std::function<V()>, std::function<void(const V&)>> Access(Transform& t, const V& (Transform::*get)() const,
                                                                   void (Transform::*set)(const V&)) {
    Ref<Transform> ref(&t);
    return {[ref, get] { return ref ? (ref.Get()->*get)() : V{}; },
            [ref, set](const V& v) {
                if (Transform* p = ref.Get()) (p->*set)(v);
            }};
}
}  // namespace

Tween TweenManager::MoveTo(Transform& t, const Vector3& end, float duration) {
    auto [get, set] = Access<Vector3>(t, &Transform::position, &Transform::SetPosition);
    return To(&t, get, set, end, duration);
}

Tween TweenManager::MoveLocalTo(Transform& t, const Vector3& end, float duration) {
    auto [get, set] = Access<Vector3>(t, &Transform::localPosition, &Transform::SetLocalPosition);
    return To(&t, get, set, end, duration);
}

Tween TweenManager::ScaleTo(Transform& t, const Vector3& end, float duration) {
    auto [get, set] = Access<Vector3>(t, &Transform::localScale, &Transform::SetLocalScale);
    return To(&t, get, set, end, duration);
}

Tween TweenManager::RotateTo(Transform& t, const Quaternion& end, float duration) {
    auto [get, set] = Access<Quaternion>(t, &Transform::rotation, &Transform::SetRotation);
    return To(&t, get, set, end, duration);
}

Tween TweenManager::RotateLocalTo(Transform& t, const Quaternion& end, float duration) {
    auto [get, set] = Access<Quaternion>(t, &Transform::localRotation, &Transform::SetLocalRotation);
    return To(&t, get, set, end, duration);
}

Tween TweenManager::ColorTo(const Object& target, std::function<Color()> getter,
                            std::function<void(const Color&)> setter, const Color& end, float duration) {
    return To(&target, std::move(getter), std::move(setter), end, duration);
}

// Reads the colour afresh on each step and replaces only its alpha, so other code may change red,
// green and blue during the fade. ColorTo overwrites all four channels.
Tween TweenManager::FadeTo(const Object& target, std::function<Color()> getter,
                           std::function<void(const Color&)> setter, float alpha, float duration) {
    Data& d = Make(kTweener, duration);
    auto from = std::make_shared<float>();
    d.start = [getter, from] { *from = getter().a; };
    d.apply = [getter, setter = std::move(setter), from, alpha](float k) {
        Color c = getter();
        c.a = Unclamped(*from, alpha, k);
        setter(c);
    };
    return Handle(d).SetTarget(&target);
}

Tween TweenManager::FillTo(const Object& target, std::function<float()> getter, std::function<void(float)> setter,
                           float end, float duration) {
    return To(&target, std::move(getter), std::move(setter), end, duration);
}

// The function sits in `start` of a zero-length record, which Advance calls once when the delay is
// over. Even with delay 0 it waits for a later frame than the one it was made in.
Tween TweenManager::DelayedCall(float delay, std::function<void()> fn) {
    Data& d = Make(kCallback, 0);
    d.delay = delay;
    d.start = std::move(fn);
    return Handle(d);
}

// Starts with length 0 and grows as children are added; left empty, it completes on its first
// step.
Sequence TweenManager::CreateSequence() {
    Data& d = Make(kSequence, 0);
    return Sequence(this, d.id);
}

// ---------------------------------------------------------------- killing and counting

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    const ObjectId id = target->Id();
    int count = 0;
    const size_t n = pool_.slotCount();  // completions may make tweens; those are not the target's yet
    // Walks the pool rather than running_, so tweens inside sequences are found too. Killing such
    // a child leaves its sequence running. Slot 0 is never live.
    for (size_t i = 1; i < n; ++i) {
        Data* d = pool_.At(i);
        if (!d || d->done() || !d->hasTarget || !(d->target == id)) continue;
        KillNow(*d, complete);
        // Children that went down with a sequence before the walk reached them are already done
        // and are not counted.
        ++count;
    }
    return count;
}

void TweenManager::KillAll(bool complete) {
    // Iterates over a copy because completions may append new tweens, which survive this call.
    // Children are left to their sequence.
    for (TweenId id : std::vector<TweenId>(running_)) {
        Data* d = Find(id);
        if (d && d->parent.index == 0) KillNow(*d, complete);
    }
}

// Includes paused and delayed tweens as well as those inside sequences.
int TweenManager::CountOf(const Object* target) const {
    if (!target) return 0;
    int count = 0;
    for (size_t i = 1; i < pool_.slotCount(); ++i) {
        const Data* d = pool_.At(i);
        if (d && !d->done() && d->hasTarget && d->target == target->Id()) ++count;
    }
    return count;
}

size_t TweenManager::ActiveCount() const {
    size_t count = 0;
    // Children count as well: a fresh sequence of three tweens adds four.
    for (size_t i = 1; i < pool_.slotCount(); ++i) count += pool_.At(i) && !pool_.At(i)->done();
    return count;
}

// A sequence is judged by its own target, not by those of its children, so one without a target is
// killed here. No onComplete runs, which also means running_ cannot change during the walk.
void TweenManager::OnSceneUnload() {
    for (TweenId id : running_) {
        Data* d = Find(id);
        if (d && d->parent.index == 0 && !(d->hasTarget && OnPersistentObject(d->target))) MarkKilled(*d);
    }
}

}  // namespace engine
