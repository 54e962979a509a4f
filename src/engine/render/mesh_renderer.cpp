/*
 * Keeps each engine's set of mesh renderers in step with their enabled state, adding on enable and
 * removing on disable, and registers the component's fields, its material values included.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/engine.h"

#include "engine/core/register.h"

namespace engine {

EnabledSet<MeshRenderer>& MeshRenderer::Enabled(Engine& engine) {
    return engine.Owned<EnabledSet<MeshRenderer>>();
}

void MeshRenderer::OnEnable() {
    Enabled(gameObject().engine()).Add(*this);
}

void MeshRenderer::OnDisable() {
    Enabled(gameObject().engine()).Remove(*this);
}

SG_TYPE(MeshRenderer, Component) {
    SG_FIELD(mesh);
    SG_FIELD(rim);
    SG_FIELD(flash);
    SG_FIELD(color);
    SG_FIELD(emission);
    SG_FIELD(floats);
    SG_FIELD(colors);
    SG_FIELD(keywords);
}

}  // namespace engine
