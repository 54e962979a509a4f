#pragma once
// The camera shake: jolts of 0.1 s towards random offsets whose size falls linearly from
// `magnitude` to 0 over about `time` seconds. The shaker is left at its last offset (at most
// magnitude x 0.1 / time), not returned to zero. Several shakes may overlap.
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/routine/routine.h"

namespace Vornel {

engine::Routine CameraShake(engine::Ref<engine::Transform> shaker, float time, float magnitude);

}  // namespace Vornel
