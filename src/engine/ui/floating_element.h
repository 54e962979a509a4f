#pragma once
// A short-lived element that rises and fades over its life time (damage numbers, heal numbers).
// It moves its anchoredPosition from where it was at Start, easing out, and fades everything below
// it during the last part of its life. Removal is left to its owner (or an auto-destroy timer).
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/graphic_fade.h"

namespace engine::ui {

class FloatingElement : public Component {
public:
    float lifeTime = 1.5f;   // seconds of game time
    float rise = 120;        // canvas units risen over the life time
    float fadeStart = 0.5f;  // fraction of the life time before the fade begins

    float age() const { return age_; }
    // Restarts the motion and fade from the current position.
    void Restart();

    void Start() override;
    void Update() override;

private:
    float age_ = 0;
    Vector2 start_{0, 0};
    GraphicFade fade_;
};

}  // namespace engine::ui
