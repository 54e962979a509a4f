/*
 * Places and turns the tutorial arrow each time Upd is called. Set and SetPrimary only store a
 * pair of nodes; Upd picks the pair, measures the horizontal distance between its nodes and
 * switches between the way arrow and the marker through Show. The two objects share this
 * component's transform, so just one of them is shown at a time.
 */
#include "player/tutorial_arrow_component.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

namespace Vornel {

void TutorialArrowComponent::Start() {
    Show(false, false);
    if (engine::Camera* main = engine::Camera::main()) cam = &main->transform();
}

void TutorialArrowComponent::Set(engine::Transform* point, engine::Transform* target, float height) {
    tutorialPoint = point;
    tutorailTarget = target;
    tutorialHeight = height;
}

void TutorialArrowComponent::SetPrimary(engine::Transform* point, engine::Transform* target, float height) {
    PrimaryPoint = point;
    PrimaryTarget = target;
    PrimaryHeight = height;
}

float TutorialArrowComponent::DistanceXZ(const engine::Vector3& pos, const engine::Vector3& point) {
    // Height is left out, so a target on a ledge straight above the start point counts as near.
    const float dx = pos.x - point.x, dz = pos.z - point.z;
    return std::sqrt(dx * dx + dz * dz);
}

void TutorialArrowComponent::Show(bool way, bool marker) {
    if (engine::GameObject* w = arrowWay.Get()) w->SetActive(way);
    if (engine::GameObject* m = arrowObj.Get()) m->SetActive(marker);
}

void TutorialArrowComponent::Upd() {
    // If either primary node is empty, the secondary pair takes over as a whole; the two pairs are
    // not mixed.
    const bool primary = PrimaryPoint && PrimaryTarget;
    currentPoint = primary ? PrimaryPoint : tutorialPoint;
    currentTarget = primary ? PrimaryTarget : tutorailTarget;
    const engine::Transform* point = currentPoint.Get();
    const engine::Transform* target = currentTarget.Get();
    if (!point || !target) return Show(false, false);

    engine::Transform& self = transform();
    const engine::Vector3 goal = target->position();
    // True means far, despite the name: with a limit of 3, a distance of 5 gives true and exactly
    // 3 gives false.
    closeDist = DistanceXZ(point->position(), goal) > closeDistance;
    engine::Vector3 look;
    if (closeDist) {
        // At rate 25 a frame of 0.02 s covers half the gap; from 0.04 s on, the cap puts the arrow
        // right on the point instead of past it.
        const float k = std::min(1.0f, engine::GetTime().deltaTime * lerpCoeff);
        self.SetPosition(engine::Lerp(self.position(), point->position(), k));
        look = goal - self.position();
    } else {
        self.SetPosition(goal + engine::Vector3(0, tutorialHeight, 0));
        // Start may have found no main camera, so the search is repeated until one turns up.
        if (!cam)
            if (engine::Camera* main = engine::Camera::main()) cam = &main->transform();
        if (const engine::Transform* c = cam.Get()) look = c->position() - self.position();
    }
    // Only the turn about the vertical axis: the arrow lies flat and the marker stands upright.
    look.y = 0;
    // A camera straight above the marker leaves no horizontal direction to normalize, so the last
    // facing is kept.
    if (engine::Magnitude(look) > 1e-4f) self.SetForward(engine::Normalized(look));
    Show(closeDist, !closeDist);
}

SG_TYPE(TutorialArrowComponent, engine::Component) {
    SG_FIELD(tutorialPoint);
    SG_FIELD(tutorailTarget);
    SG_FIELD(tutorialHeight);
    SG_FIELD(closeDistance);
    SG_FIELD(PrimaryPoint);
    SG_FIELD(PrimaryTarget);
    SG_FIELD(PrimaryHeight);
    SG_FIELD(arrowWay);
    SG_FIELD(arrowObj);
    SG_FIELD(lerpCoeff);
    SG_FIELD(closeDist, engine::kFieldTransient);
    SG_FIELD(currentTarget, engine::kFieldTransient);
    SG_FIELD(currentPoint, engine::kFieldTransient);
    SG_FIELD(cam, engine::kFieldTransient);
}

}  // namespace Vornel
