#pragma once
// The authored data of an animation controller: layers of states, each state a set of procedural
// curves on named child transforms, and transitions between states on parameter conditions.
//
// A curve offsets one channel of one transform from its rest pose by `amount` times a wave of the
// state's normalised time s (0 at entry, 1 after `length` seconds):
//   Constant 1                          a held pose (attack stance)
//   Sine     sin(2π(cycles·s + phase))  sway, idle breathing
//   Bounce   |sin(π(cycles·s + phase))| run bob: `cycles` hops per pass
//   Pulse    sin(π·s)                   out and back once: flinch, hit squash
//   Ramp     smoothstep(s)              move and stay: death fall
//   Sweep    −cos(π·s)                  from −amount to +amount: a swing
// Rotation amounts are Euler degrees, position amounts local units, scale amounts fractions of the
// rest scale (0.1 = 10% larger).
#include "engine/core/enum_names.h"
#include "engine/math/math.h"

#include <string>
#include <vector>

namespace engine {

enum class AnimChannel { Position, Rotation, Scale };
enum class AnimWave { Constant, Sine, Bounce, Pulse, Ramp, Sweep };
enum class AnimCondition { Trigger, If, IfNot, Greater, Less };

struct AnimCurve {
    using AuthoredStruct = void;
    std::string target;  // path of names below the animator's object; "" = the object itself
    AnimChannel channel = AnimChannel::Rotation;
    AnimWave wave = AnimWave::Sine;
    Vector3 amount{0, 0, 0};
    float cycles = 1;
    float phase = 0;

    // The wave's value at normalised state time s.
    float Weight(float s) const;
};

struct AnimState {
    using AuthoredStruct = void;
    std::string name;
    float length = 1;       // seconds of one pass at speed 1
    bool loop = true;
    std::string speedParam;  // a float parameter multiplying the speed; unset parameters count as 1
    std::string next;        // a one-shot state's successor at its end; "" holds the last pose
    float nextFade = 0.1f;   // cross-fade seconds into `next`
    std::vector<AnimCurve> curves;
};

struct AnimTransition {
    using AuthoredStruct = void;
    std::string from;  // a state's name; "" or "*" = from any state
    std::string to;
    std::string param;
    AnimCondition condition = AnimCondition::Trigger;
    float threshold = 0;  // for Greater and Less
    float fade = 0.1f;    // cross-fade seconds
};

struct AnimLayer {
    using AuthoredStruct = void;
    std::string name;
    std::string defaultState;  // "" = the first state
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;  // tried in order; the first that holds is taken

    int StateIndex(const std::string& stateName) const;
};

}  // namespace engine

SG_ENUM_NAMES(engine::AnimChannel, {engine::AnimChannel::Position, "Position"},
              {engine::AnimChannel::Rotation, "Rotation"}, {engine::AnimChannel::Scale, "Scale"});
SG_ENUM_NAMES(engine::AnimWave, {engine::AnimWave::Constant, "Constant"}, {engine::AnimWave::Sine, "Sine"},
              {engine::AnimWave::Bounce, "Bounce"}, {engine::AnimWave::Pulse, "Pulse"},
              {engine::AnimWave::Ramp, "Ramp"}, {engine::AnimWave::Sweep, "Sweep"});
SG_ENUM_NAMES(engine::AnimCondition, {engine::AnimCondition::Trigger, "Trigger"}, {engine::AnimCondition::If, "If"},
              {engine::AnimCondition::IfNot, "IfNot"}, {engine::AnimCondition::Greater, "Greater"},
              {engine::AnimCondition::Less, "Less"});
