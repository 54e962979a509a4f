#pragma once
// The tween module: values, transforms, colours and fills eased over time, sequences, delayed
// calls. It advances at step 6 of the frame (OnTweens).
//
// Design note
// - Clocks. A tween runs on game time (frozen while the time scale is 0) unless SetUpdate(true)
//   puts it on real time. Each step adds the clock's advance since the previous step. A tween made
//   during frame N is first advanced in frame N + 1, wherever in frame N it was made, so a 1 s
//   tween made in any frame completes after exactly 1 s of its clock.
// - Start values. "To" tweens read their start value when they start (after the delay), so a
//   tween appended to a sequence starts where the previous one left the property.
// - Targets. A tween may name a target; once that object is destroyed the tween stops silently:
//   no more values, no completion. Transform tweens target their transform; colour and fill tweens
//   take the object they belong to (an image, a text) with a getter and a setter.
// - Callbacks may make, kill or complete tweens and destroy objects. Killed and finished tweens
//   are freed after the step, so a handle never dangles, it only turns inactive.
// - Scene unload kills every tween, without completion, except those whose target lives under a
//   persistent root: their callbacks would otherwise reach the objects of the old scene.
#include "engine/core/engine.h"
#include "engine/core/slot_pool.h"
#include "engine/math/math.h"
#include "engine/tween/tween.h"

#include <memory>
#include <vector>

namespace engine {

class Transform;

class TweenManager final : public EngineModule {
public:
    explicit TweenManager(const Time& time);
    ~TweenManager() override;

    // The engine's manager, installed on first use.
    static TweenManager& Of(Engine& engine);

    // --- value tweens: setter(value) every step, from `from` to `to` ---
    Tween Value(float from, float to, float duration, std::function<void(float)> setter);
    Tween Value(const Vector3& from, const Vector3& to, float duration, std::function<void(const Vector3&)> setter);
    Tween Value(const Color& from, const Color& to, float duration, std::function<void(const Color&)> setter);

    // --- property tweens: from getter() at the start to `end`; target may be null ---
    Tween To(const Object* target, std::function<float()> getter, std::function<void(float)> setter, float end,
             float duration);
    Tween To(const Object* target, std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
             const Vector3& end, float duration);
    Tween To(const Object* target, std::function<Color()> getter, std::function<void(const Color&)> setter,
             const Color& end, float duration);
    Tween To(const Object* target, std::function<Quaternion()> getter,
             std::function<void(const Quaternion&)> setter, const Quaternion& end, float duration);

    // --- transforms (target: the transform) ---
    Tween MoveTo(Transform& t, const Vector3& end, float duration);
    Tween MoveLocalTo(Transform& t, const Vector3& end, float duration);
    Tween ScaleTo(Transform& t, const Vector3& end, float duration);
    Tween ScaleTo(Transform& t, float end, float duration) { return ScaleTo(t, Vector3(end), duration); }
    Tween RotateTo(Transform& t, const Quaternion& end, float duration);
    Tween RotateLocalTo(Transform& t, const Quaternion& end, float duration);

    // --- colours and fills of images, texts and materials ---
    Tween ColorTo(const Object& target, std::function<Color()> getter, std::function<void(const Color&)> setter,
                  const Color& end, float duration);
    // Alpha only: red, green and blue are read back every step, so a colour tween may run beside it.
    Tween FadeTo(const Object& target, std::function<Color()> getter, std::function<void(const Color&)> setter,
                 float alpha, float duration);
    // A fill amount (0..1 on images).
    Tween FillTo(const Object& target, std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration);

    // Calls fn once, `delay` seconds later.
    Tween DelayedCall(float delay, std::function<void()> fn);
    Sequence CreateSequence();

    // Kills the tweens that name `target` (also inside sequences); returns how many.
    int Kill(const Object* target, bool complete = false);
    void KillAll(bool complete = false);
    // Active tweens naming `target`.
    int CountOf(const Object* target) const;
    // Active tweens, children of sequences included.
    size_t ActiveCount() const;

    void OnTweens() override;
    void OnSceneUnload() override;

private:
    friend class Tween;
    friend class Sequence;
    struct Data;

    static Data* DataOf(TweenManager* m, TweenId id);
    Data* Find(TweenId id) const;
    Data& Make(int kind, float duration);
    Tween Handle(const Data& d);
    void Advance(Data& d, double local);
    void AdvanceTweener(Data& d, double local);
    void AdvanceSequence(Data& d, double local);
    void RenderChildren(Data& seq, double position);
    void Finish(Data& d);
    void Rewind(Data& d);
    void CompleteNow(Data& d);
    void KillNow(Data& d, bool complete);
    void MarkKilled(Data& d);
    bool AddChild(Data& seq, double at, const Tween& child);
    void Free(TweenId id);
    static double FullDuration(const Data& d);

    const Time& time_;
    double lastGame_ = 0;
    double lastReal_ = 0;
    SlotPool<std::unique_ptr<Data>, TweenId> pool_;
    std::vector<TweenId> running_;  // top-level tweens in creation order
};

// The current engine's tween manager.
inline TweenManager& Tweens() { return TweenManager::Of(Engine::Get()); }

}  // namespace engine
