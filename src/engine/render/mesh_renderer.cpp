#include "engine/render/mesh_renderer.h"

#include "engine/core/register.h"

namespace engine {

namespace {
// The material's fields live in its base; the registry takes them as MeshRenderer members.
template <class F>
F MeshRenderer::*AsRendererField(F Material::*member) {
    return static_cast<F MeshRenderer::*>(member);
}
}  // namespace

EnabledSet<MeshRenderer>& MeshRenderer::Enabled() {
    static EnabledSet<MeshRenderer> set;
    return set;
}

SG_TYPE(MeshRenderer, Component) {
    t.Field("mesh", &MeshRenderer::mesh);
    t.Field("color", AsRendererField(&Material::color));
    t.Field("emission", AsRendererField(&Material::emission));
    t.Field("floats", AsRendererField(&Material::floats));
    t.Field("colors", AsRendererField(&Material::colors));
    t.Field("keywords", AsRendererField(&Material::keywords));
}

}  // namespace engine
