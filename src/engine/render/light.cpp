/*
 * Keeps each engine's set of enabled lights current as they are switched on and off, and registers
 * a light's fields. CollectFrame reads the set and lights the frame with its first entry.
 */
#include "engine/render/light.h"

#include "engine/core/engine.h"

#include "engine/core/register.h"

namespace engine {

EnabledSet<Light>& Light::Enabled(Engine& engine) {
    return engine.Owned<EnabledSet<Light>>();
}

void Light::OnEnable() {
    Enabled(gameObject().engine()).Add(*this);
}

void Light::OnDisable() {
    Enabled(gameObject().engine()).Remove(*this);
}

SG_TYPE(Light, Component) {
    SG_FIELD(color);
    SG_FIELD(intensity);
    SG_FIELD(ambient);
    SG_FIELD(groundAmbient);
    SG_FIELD(rimColor);
    SG_FIELD(fogColor);
    SG_FIELD(fogStart);
    SG_FIELD(fogEnd);
    SG_FIELD(toneMap);
    SG_FIELD(exposure);
}

}  // namespace engine
