/*
 * Runs layered state machines from named parameters and turns the states they reach into local
 * poses of transforms. Resolve compiles the names and paths in the layers into indices, which
 * Advance and Pose then use. Step first spends any time gathered while culled, then Advance moves
 * each layer's LayerState on, and Pose sums curve offsets and writes them over the rest poses.
 * Layers share one trigger set and one target list, so their order decides which takes a trigger,
 * while their offsets add up.
 */
#include "engine/anim/animator.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/register.h"
#include "engine/log/log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
std::string ObjectPath(const GameObject& go) {
    std::string path = go.name;
    for (Transform* p = go.transform().parent(); p; p = p->parent()) path = p->gameObject().name + "/" + path;
    return path;
}
}  // namespace

bool Animator::GetBool(const std::string& param) const {
    auto it = bools_.find(param);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& param, float fallback) const {
    auto it = floats_.find(param);
    return it == floats_.end() ? fallback : it->second;
}

// Returns a reference, so the empty result is a static string that outlives the call.
const std::string& Animator::CurrentState(size_t layer) const {
    static const std::string kNone;
    if (layer >= runtime_.size() || runtime_[layer].state < 0) return kNone;
    return layers[layer].states[static_cast<size_t>(runtime_[layer].state)].name;
}

float Animator::StateTime(size_t layer) const { return layer < runtime_.size() ? runtime_[layer].time : 0.0f; }

// Curves that name the same path, in whatever layer or state, share one target through byPath, so
// its rest pose is taken once and their offsets meet in one slot. A path that is not found is
// remembered as -1, which also keeps its error to one report per call.
void Animator::Resolve() {
    targets_.clear();
    compiled_.assign(layers.size(), {});
    std::map<std::string, int> byPath;
    for (size_t l = 0; l < layers.size(); ++l) {
        const AnimLayer& layer = layers[l];
        Compiled& c = compiled_[l];
        // An unknown default name falls back to state 0. A layer without states gets 0 too, but
        // Advance skips it before using the index.
        c.defaultState = std::max(0, layer.StateIndex(layer.defaultState));
        for (const AnimState& s : layer.states) {
            std::vector<int> ids;
            for (const AnimCurve& curve : s.curves) {
                auto it = byPath.find(curve.target);
                if (it == byPath.end()) {
                    Transform* t = curve.target.empty() ? &transform() : transform().Find(curve.target);
                    int id = -1;
                    if (t) {
                        id = static_cast<int>(targets_.size());
                        targets_.push_back({Ref<Transform>(t), t->localPosition(), t->localRotation(), t->localScale()});
                    } else {
                        log::Error("Animator on " + ObjectPath(gameObject()) + ": layer \"" + layer.name + "\" state \"" +
                                   s.name + "\" animates \"" + curve.target + "\", which is not below it");
                    }
                    it = byPath.emplace(curve.target, id).first;
                }
                ids.push_back(it->second);
            }
            c.curveTargets.push_back(std::move(ids));
            c.next.push_back(s.next.empty() ? -1 : layer.StateIndex(s.next));
            if (!s.next.empty() && c.next.back() < 0) Report(l, "state \"" + s.name + "\" moves on to", s.next);
        }
        for (const AnimTransition& t : layer.transitions) {
            const bool fromAny = t.from.empty() || t.from == "*";
            const int from = fromAny ? -1 : layer.StateIndex(t.from);
            if (!fromAny && from < 0) Report(l, "a transition leaves", t.from);
            const int to = layer.StateIndex(t.to);
            if (to < 0) Report(l, "a transition enters", t.to);
            // Broken transitions are kept as entries, because Advance uses the same index for
            // layer.transitions and Resolved compares the counts. With Run at 1 and Jump at 2, Run
            // to Jump is (1, 2) and any to Jump is (-1, 2).
            c.transitions.emplace_back(fromAny ? -1 : (from < 0 ? -2 : from), to);
        }
    }
}

void Animator::Report(size_t layer, const std::string& what, const std::string& state) const {
    log::Error("Animator on " + ObjectPath(gameObject()) + ": layer \"" + layers[layer].name + "\": " + what +
               " \"" + state + "\", which is not one of its states");
}

void Animator::Awake() {
    Resolve();
    runtime_.assign(layers.size(), {});
}

// Clearing runtime_ sets each state to -1, so the next Advance enters the defaults. Gathered time
// is dropped, or it would be run through those fresh states.
void Animator::OnDisable() {
    for (const Target& t : targets_) {
        if (Transform* tr = t.transform.Get()) {
            tr->SetLocalPosition(t.restPosition);
            tr->SetLocalRotation(t.restRotation);
            tr->SetLocalScale(t.restScale);
        }
    }
    runtime_.assign(layers.size(), {});
    pending_ = 0;
}

void Animator::LateUpdate() {
    if (culled_) pending_ += GetTime().deltaTime;
    else Step(GetTime().deltaTime);
}

// Runs the gathered time without posing; Step and SetCulled pose afterwards where needed.
void Animator::CatchUpNow() {
    const float dt = pending_;
    pending_ = 0;
    Advance(dt);
}

void Animator::Play(const std::string& state, size_t layer) {
    if (layer >= layers.size()) return;
    // The gathered time belongs to the state being left, so it is spent before the new one is
    // entered.
    CatchUp();
    if (runtime_.size() != layers.size()) runtime_.assign(layers.size(), {});
    int index = layers[layer].StateIndex(state);
    if (index >= 0) Enter(layer, index, 0);
}

// A fade keeps the old state and its time as previous; without one the switch is immediate.
// Entering during a fade replaces previous, so at most two states blend in a layer.
void Animator::Enter(size_t layer, int state, float fade) {
    LayerState& r = runtime_[layer];
    r.previous = fade > 0 ? r.state : -1;
    r.previousTime = r.time;
    r.state = state;
    r.time = 0;
    r.fade = 0;
    r.fadeLength = fade;
}

// Both comparisons are strict, so a value equal to the threshold meets neither. Unset parameters
// read as false or 0, which makes IfNot hold for a bool never set. Triggers are only looked at
// here; Advance consumes them.
bool Animator::Holds(const AnimTransition& t) const {
    switch (t.condition) {
        case AnimCondition::Trigger: return GetTrigger(t.param);
        case AnimCondition::If: return GetBool(t.param);
        case AnimCondition::IfNot: return !GetBool(t.param);
        case AnimCondition::Greater: return GetFloat(t.param) > t.threshold;
        case AnimCondition::Less: return GetFloat(t.param) < t.threshold;
    }
    return false;
}

float Animator::StateSpeed(const AnimState& s) const {
    // The fallback of 1 keeps a state running at normal speed until its parameter is first set.
    return speed * (s.speedParam.empty() ? 1.0f : GetFloat(s.speedParam, 1.0f));
}

// Compares sizes only, which is cheap enough for each step. Curve counts are left to
// CurvesResolved, since Pose is what indexes by curve.
bool Animator::Resolved() const {
    if (compiled_.size() != layers.size()) return false;
    for (size_t l = 0; l < layers.size(); ++l)
        if (compiled_[l].next.size() != layers[l].states.size() ||
            compiled_[l].transitions.size() != layers[l].transitions.size())
            return false;
    return true;
}

bool Animator::CurvesResolved(size_t layer, int state) const {
    return state < 0 || compiled_[layer].curveTargets[static_cast<size_t>(state)].size() ==
                            layers[layer].states[static_cast<size_t>(state)].curves.size();
}

void Animator::Step(float dt) {
    CatchUp();
    Advance(dt);
    if (!culled_) Pose();
}

void Animator::Advance(float dt) {
    // Layers edited in code after Awake: find the targets again (their current pose is the rest).
    if (!Resolved()) Resolve();
    // A changed layer count restarts all layers, not just the added ones.
    if (runtime_.size() != layers.size()) runtime_.assign(layers.size(), {});
    for (size_t l = 0; l < layers.size(); ++l) {
        const AnimLayer& layer = layers[l];
        const Compiled& c = compiled_[l];
        LayerState& r = runtime_[l];
        if (layer.states.empty()) continue;
        if (r.state < 0) Enter(l, c.defaultState, 0);

        for (size_t i = 0; i < c.transitions.size(); ++i) {
            const auto [from, to] = c.transitions[i];
            if (from == -2 || (from >= 0 && from != r.state) || to < 0) continue;
            const AnimTransition& t = layer.transitions[i];
            if (!Holds(t)) continue;
            // While a bool or float condition stays true, re-entering would put the state's time
            // back to 0 at each step.
            if (from == -1 && to == r.state && t.condition != AnimCondition::Trigger) continue;
            // Erased at once, so a later layer waiting for the same trigger does not see it in
            // this step.
            if (t.condition == AnimCondition::Trigger) triggers_.erase(t.param);
            Enter(l, to, t.fade);
            break;
        }

        const AnimState* s = &layer.states[static_cast<size_t>(r.state)];
        float speedNow = StateSpeed(*s);
        r.time += dt * speedNow;
        if (r.previous >= 0) {
            r.previousTime += dt * StateSpeed(layer.states[static_cast<size_t>(r.previous)]);
            // The fade counts plain dt, so its length in seconds does not depend on speed or a
            // state's speed parameter.
            r.fade += dt;
            if (r.fade >= r.fadeLength) r.previous = -1;
        }
        // A finished one-shot hands the time past its end on to the states after it, so a long step
        // (a culled animator catching up) ends where many short ones would.
        for (size_t hops = 0; hops < layer.states.size(); ++hops) {
            // Hops are limited to the number of states, so a ring of zero-length one-shots still
            // ends.
            const int next = c.next[static_cast<size_t>(r.state)];
            if (s->loop || next < 0 || r.time < s->length) break;
            // Dividing by speed turns state time back into seconds: length 0.5, time 0.8 and speed
            // 2 leave 0.15 s, which the next state then scales by its own speed. A speed of 0 or
            // below hands on nothing.
            const float past = speedNow > 0 ? (r.time - s->length) / speedNow : 0.0f;  // seconds
            Enter(l, next, s->nextFade);
            s = &layer.states[static_cast<size_t>(next)];
            speedNow = StateSpeed(*s);
            r.time = past * speedNow;
            // The fade began when the one-shot ended, so it has already run for the same seconds;
            // with past at 0.15 and a fade of 0.1 it is over at once.
            r.fade = past;
            if (r.previous >= 0 && r.fade >= r.fadeLength) r.previous = -1;
        }
    }
}

void Animator::SetCulled(bool culled) {
    if (culled == culled_) return;
    culled_ = culled;
    if (culled_) return;
    // Back in sight: the pose the states have reached meanwhile, before anything is drawn.
    CatchUp();
    // A disabled animator is not posed, which leaves the rest pose set by OnDisable in place.
    if (isActiveAndEnabled() && Resolved() && runtime_.size() == layers.size()) Pose();
}

void Animator::Pose() {
    for (size_t l = 0; l < layers.size() && l < runtime_.size(); ++l)
        if (!CurvesResolved(l, runtime_[l].state) || !CurvesResolved(l, runtime_[l].previous)) {
            Resolve();
            break;
        }
    // Starts from zero for each pose, so offsets do not build up between frames. It follows the
    // possible Resolve above because that can change the number of targets.
    offsets_.assign(targets_.size(), Offset{});
    auto add = [&](size_t l, int stateIndex, float time, float weight) {
        const AnimState& s = layers[l].states[static_cast<size_t>(stateIndex)];
        float length = s.length > 0 ? s.length : 1.0f;
        float t = time / length;
        // With length 2 and time 5, t is 2.5: a loop reads its curves at 0.5, while a one-shot
        // stays at its end, 1.
        float normalised = s.loop ? t - std::floor(t) : Clamp01(t);
        const std::vector<int>& ids = compiled_[l].curveTargets[static_cast<size_t>(stateIndex)];
        for (size_t c = 0; c < s.curves.size(); ++c) {
            if (ids[c] < 0) continue;
            Vector3 v = s.curves[c].amount * (s.curves[c].Weight(normalised) * weight);
            Offset& o = offsets_[static_cast<size_t>(ids[c])];
            switch (s.curves[c].channel) {
                case AnimChannel::Position: o.position += v; break;
                case AnimChannel::Rotation: o.euler += v; break;
                case AnimChannel::Scale: o.scale += v; break;
            }
        }
    };
    for (size_t l = 0; l < layers.size() && l < runtime_.size(); ++l) {
        const LayerState& r = runtime_[l];
        if (r.state < 0) continue;
        // The two weights add up to 1: 0.1 s into a 0.4 s fade, the new state gets 0.25 and the
        // previous one 0.75.
        float w = r.previous >= 0 && r.fadeLength > 0 ? Clamp01(r.fade / r.fadeLength) : 1.0f;
        add(l, r.state, r.time, w);
        if (r.previous >= 0) add(l, r.previous, r.previousTime, 1.0f - w);
    }
    for (size_t i = 0; i < targets_.size(); ++i) {
        Transform* t = targets_[i].transform.Get();
        if (!t) continue;
        t->SetLocalPosition(targets_[i].restPosition + offsets_[i].position);
        t->SetLocalRotation(targets_[i].restRotation * Euler(offsets_[i].euler));
        // Scale offsets are relative to rest: 0 leaves it unchanged and 0.2 gives 1.2 times the
        // rest scale.
        t->SetLocalScale(targets_[i].restScale * (vec3::one + offsets_[i].scale));
    }
}

SG_TYPE(Animator, Component) {
    SG_FIELD(layers);
    SG_FIELD(speed);
    // Poses are set before any other late update reads them.
    t.ExecutionOrder(-1000);
}

}  // namespace engine
