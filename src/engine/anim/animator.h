#pragma once
// An animation controller: named bool, float and trigger parameters drive the states of its layers,
// and the current states pose the model below it with procedural curves (see anim_clip.h).
//
// Each step (LateUpdate, game time, before other LateUpdates): per layer, the first transition whose
// condition holds is taken; a trigger is consumed by the transition that takes it and otherwise
// stays set until taken or reset. A transition from any state on a bool or float condition does not
// re-enter the state it leads to, a trigger does (a second swing restarts the swing). Then state
// time advances, a finished one-shot state moves to its `next`, and every curve's transform is posed
// from its rest pose (taken at Awake) plus the weighted offsets of all layers, cross-fading from the
// previous state. Disabling the animator puts the model back at rest; enabling it again starts from
// the default states. Parameters are kept.
#include "engine/anim/anim_clip.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Animator : public Component {
public:
    std::vector<AnimLayer> layers;
    float speed = 1;

    void SetBool(const std::string& param, bool value) { bools_[param] = value; }
    bool GetBool(const std::string& param) const;
    void SetFloat(const std::string& param, float value) { floats_[param] = value; }
    float GetFloat(const std::string& param, float fallback = 0) const;
    void SetTrigger(const std::string& param) { triggers_.insert(param); }
    void ResetTrigger(const std::string& param) { triggers_.erase(param); }
    bool GetTrigger(const std::string& param) const { return triggers_.count(param) != 0; }

    // Enters a state at once, without a cross-fade.
    void Play(const std::string& state, size_t layer = 0);
    // The current state's name ("" before the first step) and seconds spent in it.
    const std::string& CurrentState(size_t layer = 0) const;
    float StateTime(size_t layer = 0) const;

    // Advances by `dt` seconds and poses the model; LateUpdate passes the frame's game delta.
    void Step(float dt);

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct LayerState {
        int state = -1;
        float time = 0;
        int previous = -1;  // the state faded out of
        float previousTime = 0;
        float fade = 0;      // seconds into the cross-fade
        float fadeLength = 0;
    };
    struct Target {
        Ref<Transform> transform;
        Vector3 restPosition;
        Quaternion restRotation;
        Vector3 restScale;
    };

    void Resolve();
    bool Resolved() const;
    void Report(size_t layer, const std::string& what, const std::string& state) const;
    void Enter(size_t layer, int state, float fade);
    bool Holds(const AnimTransition& t) const;
    float StateSpeed(const AnimState& s) const;
    void Pose();

    std::vector<LayerState> runtime_;
    std::vector<Target> targets_;
    std::vector<std::vector<std::vector<int>>> curveTargets_;  // [layer][state][curve] -> target, -1 if missing
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::set<std::string> triggers_;
};

}  // namespace engine
