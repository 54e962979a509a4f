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
//
// A culled animator (its model out of sight) neither steps nor poses each frame: it gathers the
// game time and runs its states over it in one step when a parameter changes, a state is played or
// it comes back in sight, and then poses at once, so the model is never seen in a stale pose.
// States and times read while culled are those of that last catch-up. Layers edited
// in code after Awake are picked up when their number of layers, states, transitions or curves
// changes; names edited in place are not.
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

    void SetBool(const std::string& param, bool value) {
        if (auto it = bools_.find(param); it != bools_.end() && it->second == value) return;
        CatchUp();
        bools_[param] = value;
    }
    bool GetBool(const std::string& param) const;
    void SetFloat(const std::string& param, float value) {
        if (auto it = floats_.find(param); it != floats_.end() && it->second == value) return;
        CatchUp();
        floats_[param] = value;
    }
    float GetFloat(const std::string& param, float fallback = 0) const;
    void SetTrigger(const std::string& param) {
        CatchUp();
        triggers_.insert(param);
    }
    void ResetTrigger(const std::string& param) {
        CatchUp();
        triggers_.erase(param);
    }
    bool GetTrigger(const std::string& param) const { return triggers_.count(param) != 0; }

    // Enters a state at once, without a cross-fade.
    void Play(const std::string& state, size_t layer = 0);
    // The current state's name ("" before the first step) and seconds spent in it.
    const std::string& CurrentState(size_t layer = 0) const;
    float StateTime(size_t layer = 0) const;

    // Advances by `dt` seconds and poses the model; LateUpdate passes the frame's game delta.
    void Step(float dt);
    void SetCulled(bool culled);
    bool culled() const { return culled_; }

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

    // State indices looked up once: a frame compares numbers, not names.
    struct Compiled {
        int defaultState = 0;
        std::vector<int> next;                         // [state] -> its `next`, -1 if none
        std::vector<std::pair<int, int>> transitions;  // from (-1 any, -2 unknown), to (-1 unknown)
        std::vector<std::vector<int>> curveTargets;    // [state][curve] -> target, -1 if missing
    };
    struct Offset {
        Vector3 position{0, 0, 0}, euler{0, 0, 0}, scale{0, 0, 0};
    };

    // The game time gathered while culled, run through the states (parameters as they were).
    void CatchUp() {
        if (pending_ > 0) [[unlikely]] CatchUpNow();
    }
    void CatchUpNow();
    void Advance(float dt);
    void Resolve();
    bool Resolved() const;
    bool CurvesResolved(size_t layer, int state) const;
    void Report(size_t layer, const std::string& what, const std::string& state) const;
    void Enter(size_t layer, int state, float fade);
    bool Holds(const AnimTransition& t) const;
    float StateSpeed(const AnimState& s) const;
    void Pose();

    std::vector<LayerState> runtime_;
    std::vector<Target> targets_;
    std::vector<Compiled> compiled_;  // [layer]
    std::vector<Offset> offsets_;     // Pose's scratch, kept to spare an allocation a frame
    bool culled_ = false;
    float pending_ = 0;  // game seconds gathered while culled
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::set<std::string> triggers_;
};

}  // namespace engine
