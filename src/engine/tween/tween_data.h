#pragma once
// The manager's record of one tween, shared by tween_manager.cpp and the handles in tween.cpp.
#include "engine/core/object.h"
#include "engine/tween/tween_manager.h"

#include <functional>
#include <vector>

namespace engine {

enum TweenKind { kTweener, kSequence, kCallback };

struct TweenManager::Data {
    TweenId id;
    TweenKind kind = kTweener;
    float duration = 0;  // one loop; for sequences the timeline's length
    float delay = 0;
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    bool paused = false;
    bool hasTarget = false;
    ObjectId target;
    uint64_t birthFrame = 0;
    TweenId parent;

    double elapsed = 0;  // own clock, delay included
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool done() const { return completed || killed; }

    std::function<void()> start;        // reads start values; a callback's call
    std::function<void(float)> apply;   // writes the value at an eased progress
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // Sequences only.
    struct Child {
        double at;
        TweenId id;
    };
    std::vector<Child> children;  // sorted by `at`, insertion order among equals
    double lastAt = 0;
    int loopsDone = 0;
    double position = 0;  // where in the current loop the children were last brought

    bool TargetGone() const { return hasTarget && !objects::Find(target); }
};

}  // namespace engine
