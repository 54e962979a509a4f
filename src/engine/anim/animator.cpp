#include "engine/anim/animator.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/register.h"
#include "engine/log/log.h"

#include <cmath>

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

const std::string& Animator::CurrentState(size_t layer) const {
    static const std::string kNone;
    if (layer >= runtime_.size() || runtime_[layer].state < 0) return kNone;
    return layers[layer].states[static_cast<size_t>(runtime_[layer].state)].name;
}

float Animator::StateTime(size_t layer) const { return layer < runtime_.size() ? runtime_[layer].time : 0.0f; }

void Animator::Resolve() {
    targets_.clear();
    curveTargets_.assign(layers.size(), {});
    std::map<std::string, int> byPath;
    for (size_t l = 0; l < layers.size(); ++l) {
        for (const AnimState& s : layers[l].states) {
            std::vector<int> ids;
            for (const AnimCurve& c : s.curves) {
                auto it = byPath.find(c.target);
                if (it == byPath.end()) {
                    Transform* t = c.target.empty() ? &transform() : transform().Find(c.target);
                    int id = -1;
                    if (t) {
                        id = static_cast<int>(targets_.size());
                        targets_.push_back({Ref<Transform>(t), t->localPosition, t->localRotation, t->localScale});
                    } else {
                        log::Error("Animator on " + ObjectPath(gameObject()) + ": layer \"" + layers[l].name + "\" state \"" +
                                   s.name + "\" animates \"" + c.target + "\", which is not below it");
                    }
                    it = byPath.emplace(c.target, id).first;
                }
                ids.push_back(it->second);
            }
            curveTargets_[l].push_back(std::move(ids));
            if (!s.next.empty() && layers[l].StateIndex(s.next) < 0) Report(l, "state \"" + s.name + "\" moves on to", s.next);
        }
        for (const AnimTransition& t : layers[l].transitions) {
            if (!t.from.empty() && t.from != "*" && layers[l].StateIndex(t.from) < 0) Report(l, "a transition leaves", t.from);
            if (layers[l].StateIndex(t.to) < 0) Report(l, "a transition enters", t.to);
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

void Animator::OnDisable() {
    for (const Target& t : targets_) {
        if (Transform* tr = t.transform.Get()) {
            tr->localPosition = t.restPosition;
            tr->localRotation = t.restRotation;
            tr->localScale = t.restScale;
        }
    }
    runtime_.assign(layers.size(), {});
}

void Animator::LateUpdate() { Step(GetTime().deltaTime); }

void Animator::Play(const std::string& state, size_t layer) {
    if (layer >= layers.size()) return;
    if (runtime_.size() != layers.size()) runtime_.assign(layers.size(), {});
    int index = layers[layer].StateIndex(state);
    if (index >= 0) Enter(layer, index, 0);
}

void Animator::Enter(size_t layer, int state, float fade) {
    LayerState& r = runtime_[layer];
    r.previous = fade > 0 ? r.state : -1;
    r.previousTime = r.time;
    r.state = state;
    r.time = 0;
    r.fade = 0;
    r.fadeLength = fade;
}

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
    return speed * (s.speedParam.empty() ? 1.0f : GetFloat(s.speedParam, 1.0f));
}

bool Animator::Resolved() const {
    if (curveTargets_.size() != layers.size()) return false;
    for (size_t l = 0; l < layers.size(); ++l) {
        if (curveTargets_[l].size() != layers[l].states.size()) return false;
        for (size_t s = 0; s < layers[l].states.size(); ++s)
            if (curveTargets_[l][s].size() != layers[l].states[s].curves.size()) return false;
    }
    return true;
}

void Animator::Step(float dt) {
    // Layers edited in code after Awake: find the targets again (their current pose is the rest).
    if (!Resolved()) Resolve();
    if (runtime_.size() != layers.size()) runtime_.assign(layers.size(), {});
    for (size_t l = 0; l < layers.size(); ++l) {
        const AnimLayer& layer = layers[l];
        LayerState& r = runtime_[l];
        if (layer.states.empty()) continue;
        if (r.state < 0) Enter(l, std::max(0, layer.StateIndex(layer.defaultState)), 0);

        for (const AnimTransition& t : layer.transitions) {
            bool fromAny = t.from.empty() || t.from == "*";
            if (!fromAny && t.from != layer.states[static_cast<size_t>(r.state)].name) continue;
            int to = layer.StateIndex(t.to);
            if (to < 0 || !Holds(t)) continue;
            if (fromAny && to == r.state && t.condition != AnimCondition::Trigger) continue;
            if (t.condition == AnimCondition::Trigger) triggers_.erase(t.param);
            Enter(l, to, t.fade);
            break;
        }

        const AnimState& s = layer.states[static_cast<size_t>(r.state)];
        r.time += dt * StateSpeed(s);
        if (r.previous >= 0) {
            r.previousTime += dt * StateSpeed(layer.states[static_cast<size_t>(r.previous)]);
            r.fade += dt;
            if (r.fade >= r.fadeLength) r.previous = -1;
        }
        if (!s.loop && !s.next.empty() && r.time >= s.length) {
            int next = layer.StateIndex(s.next);
            if (next >= 0) Enter(l, next, s.nextFade);
        }
    }
    Pose();
}

void Animator::Pose() {
    struct Offset {
        Vector3 position{0, 0, 0}, euler{0, 0, 0}, scale{0, 0, 0};
    };
    std::vector<Offset> offsets(targets_.size());
    auto add = [&](size_t l, int stateIndex, float time, float weight) {
        const AnimState& s = layers[l].states[static_cast<size_t>(stateIndex)];
        float length = s.length > 0 ? s.length : 1.0f;
        float t = time / length;
        float normalised = s.loop ? t - std::floor(t) : Clamp01(t);
        const std::vector<int>& ids = curveTargets_[l][static_cast<size_t>(stateIndex)];
        for (size_t c = 0; c < s.curves.size(); ++c) {
            if (ids[c] < 0) continue;
            Vector3 v = s.curves[c].amount * (s.curves[c].Weight(normalised) * weight);
            Offset& o = offsets[static_cast<size_t>(ids[c])];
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
        float w = r.previous >= 0 && r.fadeLength > 0 ? Clamp01(r.fade / r.fadeLength) : 1.0f;
        add(l, r.state, r.time, w);
        if (r.previous >= 0) add(l, r.previous, r.previousTime, 1.0f - w);
    }
    for (size_t i = 0; i < targets_.size(); ++i) {
        Transform* t = targets_[i].transform.Get();
        if (!t) continue;
        t->localPosition = targets_[i].restPosition + offsets[i].position;
        t->localRotation = targets_[i].restRotation * Euler(offsets[i].euler);
        t->localScale = targets_[i].restScale * (vec3::one + offsets[i].scale);
    }
}

SG_TYPE(Animator, Component) {
    SG_FIELD(layers);
    SG_FIELD(speed);
    // Poses are set before any other late update reads them.
    t.ExecutionOrder(-1000);
}

}  // namespace engine
