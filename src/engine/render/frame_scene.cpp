#include "engine/render/frame_scene.h"

#include "engine/core/engine.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

#include <algorithm>

namespace engine::render {

namespace {

Vector4 Rgba(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

MeshBatch& BatchFor(std::vector<MeshBatch>& batches, MeshKind mesh, uint32_t variant) {
    for (MeshBatch& b : batches)
        if (b.mesh == mesh && b.variant == variant) return b;
    batches.push_back({mesh, variant, {}});
    return batches.back();
}

struct SeeThrough {
    float depth;
    MeshKind mesh;
    uint32_t variant;
    MeshInstance instance;
};

}  // namespace

void FrameScene::Clear() {
    hasCamera = false;
    background = {0, 0, 0, 1};
    opaque.clear();
    transparent.clear();
    shadows.clear();
    blendedParticles.clear();
    additiveParticles.clear();
}

size_t FrameScene::meshInstanceCount() const {
    size_t n = 0;
    for (const auto& b : opaque) n += b.instances.size();
    for (const auto& b : transparent) n += b.instances.size();
    return n;
}

void CollectFrame(Engine& /*engine*/, FrameScene& out) {
    out.Clear();
    Vector3 cameraPos{0, 0, 0}, cameraForward = vec3::forward;
    if (Camera* cam = Camera::main()) {
        out.hasCamera = true;
        out.view = cam->worldToCameraMatrix();
        out.projection = cam->projectionMatrix();
        out.viewProjection = out.projection * out.view;
        out.background = cam->backgroundColor;
        Quaternion r = cam->transform().rotation();
        out.cameraRight = r * vec3::right;
        out.cameraUp = r * vec3::up;
        cameraPos = cam->transform().position();
        cameraForward = r * vec3::forward;
    }

    bool lit = false;
    std::vector<SeeThrough> seeThrough;
    for (MeshRenderer* mr : MeshRenderer::Enabled().InHierarchyOrder()) {
        MeshInstance inst{mr->transform().localToWorldMatrix(), Rgba(mr->color),
                          Vector4(Rgb(mr->emission), mr->effectAmount())};
        if (mr->color.a < 1) {
            float depth = Dot(Vector3(inst.model[3]) - cameraPos, cameraForward);
            seeThrough.push_back({depth, mr->mesh, mr->shaderVariant(), inst});
        } else {
            BatchFor(out.opaque, mr->mesh, mr->shaderVariant()).instances.push_back(inst);
        }
    }
    for (BlobShadow* shadow : BlobShadow::Enabled().InHierarchyOrder()) {
        Vector3 p = shadow->transform().position();
        float opacity = shadow->OpacityAt(p.y);
        if (opacity > 0 && shadow->radius > 0)
            out.shadows.push_back({Vector4(p.x, shadow->groundHeight, p.z, shadow->radius), opacity});
    }
    for (ParticleSystem* ps : ParticleSystem::Enabled().InHierarchyOrder()) {
        auto& list = ps->additive ? out.additiveParticles : out.blendedParticles;
        for (const auto& p : ps->particles()) list.push_back({Vector4(p.position, ps->SizeOf(p)), Rgba(ps->ColorOf(p))});
    }
    const std::vector<Light*>& lights = Light::Enabled().InHierarchyOrder();
    if (!lights.empty()) {
        lit = true;
        const Light* light = lights.front();
        out.toLight = -Normalized(light->transform().forward());
        out.lightColor = Rgb(light->color) * light->intensity;
        out.ambient = Rgb(light->ambient);
    }
    if (!lit) {
        out.toLight = Normalized(Vector3{0.3f, 1, -0.4f});
        out.lightColor = {0.7f, 0.7f, 0.7f};
        out.ambient = {0.45f, 0.45f, 0.5f};
    }
    std::sort(out.opaque.begin(), out.opaque.end(), [](const MeshBatch& a, const MeshBatch& b) {
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.variant < b.variant;
    });
    std::stable_sort(seeThrough.begin(), seeThrough.end(),
                     [](const SeeThrough& a, const SeeThrough& b) { return a.depth > b.depth; });
    for (const SeeThrough& s : seeThrough) {
        if (out.transparent.empty() || out.transparent.back().mesh != s.mesh ||
            out.transparent.back().variant != s.variant)
            out.transparent.push_back({s.mesh, s.variant, {}});
        out.transparent.back().instances.push_back(s.instance);
    }
}

}  // namespace engine::render
