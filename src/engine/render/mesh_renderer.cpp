/*
 * Registers the authored fields of MeshRenderer and holds the one set that its instances join and
 * leave as they are enabled.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/register.h"

namespace engine {

EnabledSet<MeshRenderer>& MeshRenderer::Enabled() {
    static EnabledSet<MeshRenderer> set;
    return set;
}

SG_TYPE(MeshRenderer, Component) {
    SG_FIELD(mesh);
    SG_FIELD(color);
    SG_FIELD(emission);
    SG_FIELD(floats);
    SG_FIELD(colors);
    SG_FIELD(keywords);
}

}  // namespace engine
