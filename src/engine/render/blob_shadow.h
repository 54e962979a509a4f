#pragma once
// A soft dark disc on the ground under the object: the low-poly stand-in for a cast shadow. It
// lies on the horizontal plane at groundHeight and fades out as the object rises above it.
#include "engine/core/component.h"
#include "engine/core/enabled_set.h"

namespace engine {

class Engine;

class BlobShadow final : public Component {
public:
    float radius = 0.6f;     // world units
    float opacity = 0.45f;   // at ground level
    float groundHeight = 0;  // world y of the ground the shadow falls on
    float fadeHeight = 4;    // height above the ground at which the shadow is gone

    // Opacity for the object's current height; 0 when it is below the ground or too high.
    float OpacityAt(float objectHeight) const;

    // The enabled ones, which the renderer draws every frame.
    // The enabled members of `engine`, in hierarchy order on request.
    static EnabledSet<BlobShadow>& Enabled(Engine& engine);
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
