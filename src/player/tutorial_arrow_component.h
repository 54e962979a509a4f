#pragma once
// The world arrow of the tutorial. Far from its target it runs beside its start point (the hero)
// and points the way; near the target it hovers above it as a marker, facing the camera. Two pairs
// of (start, target): the primary one, while both its nodes are set, wins over the secondary one.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"

namespace Vornel {

class TutorialArrowComponent final : public engine::Component {
public:
    engine::Ref<engine::Transform> tutorialPoint;
    engine::Ref<engine::Transform> tutorailTarget;
    float tutorialHeight = 2;  // the marker's height above a near target
    float closeDistance = 3;   // horizontal distance at or below which the target is near
    engine::Ref<engine::Transform> PrimaryPoint;
    engine::Ref<engine::Transform> PrimaryTarget;
    float PrimaryHeight = 2;  // kept with the primary pair; the marker uses tutorialHeight
    engine::Ref<engine::GameObject> arrowWay;  // shown while the target is far
    engine::Ref<engine::GameObject> arrowObj;  // shown above a near target
    float lerpCoeff = 25;                      // follow speed of the way arrow, per second
    bool closeDist = false;                    // true while the target is far
    engine::Ref<engine::Transform> currentTarget;
    engine::Ref<engine::Transform> currentPoint;
    engine::Ref<engine::Transform> cam;

    void Start() override;
    // Once a frame, from the hero's control.
    void Upd();
    void Set(engine::Transform* point, engine::Transform* target, float height);
    void SetPrimary(engine::Transform* point, engine::Transform* target, float height);
    static float DistanceXZ(const engine::Vector3& pos, const engine::Vector3& point);

private:
    void Show(bool way, bool marker);
};

}  // namespace Vornel
