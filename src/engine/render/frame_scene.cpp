/*
 * Turns an engine's enabled components into the plain lists a frame is drawn from. CollectFrame
 * takes the camera first, because culling and depth both depend on it, then the meshes, shadows,
 * particles and light. Meshes that pass the frustum test are queued with a depth, sorted and
 * merged into batches. Opaque ones merge across the whole frame, see-through ones only with their
 * neighbour in the order, since blending depends on that order.
 */
#include "engine/render/frame_scene.h"

#include "engine/core/engine.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine::render {

namespace {

Vector4 Rgba(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// Appends an empty batch when none matches. The reference holds only until the next call, which
// may grow the vector and move its elements.
MeshBatch& BatchFor(std::vector<MeshBatch>& batches, MeshKind mesh, uint32_t variant) {
    for (MeshBatch& b : batches)
        if (b.mesh == mesh && b.variant == variant) return b;
    batches.push_back({mesh, variant, {}});
    return batches.back();
}

// The six planes of the view volume (Gribb and Hartmann), normalised so that a plane's value at a
// point is its signed distance; inside is positive.
struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4& m) {
        Vector4 row[4];
        // glm indexes the column first, so a row is gathered across the four columns. Row 3 plus
        // row 0 then gives the plane where clip x = -w, and the difference gives x = w.
        for (int i = 0; i < 4; ++i) row[i] = Vector4(m[0][i], m[1][i], m[2][i], m[3][i]);
        for (int a = 0; a < 3; ++a) {
            planes[2 * a] = row[3] + row[a];
            planes[2 * a + 1] = row[3] - row[a];
        }
        for (Vector4& p : planes) p /= std::fmax(Magnitude(Vector3(p)), 1e-12f);
    }
    // Rejects a sphere only when it lies wholly behind one plane: with radius 2, a centre 1.5
    // outside passes and one 2.5 outside fails. Near a corner an unseen sphere can still pass,
    // which costs a draw but loses nothing visible.
    bool MaySee(const Vector3& center, float radius) const {
        for (const Vector4& p : planes)
            if (Dot(Vector3(p), center) + p.w < -radius) return false;
        return true;
    }
};

// A bounding sphere of a mesh under its model matrix: the primitive's radius times the largest scale.
float WorldRadius(const Matrix4& model, MeshKind mesh) {
    // The first three columns are the object's axes after scaling, so their lengths are the
    // scales: 1, 3 and 2 with a primitive radius of 0.5 give 1.5.
    float scale = std::fmax(Magnitude(Vector3(model[0])), std::fmax(Magnitude(Vector3(model[1])), Magnitude(Vector3(model[2]))));
    return PrimitiveRadius(mesh) * scale;
}

struct Queued {
    float depth;
    MeshKind mesh;
    uint32_t variant;
    MeshInstance instance;
};

}  // namespace

// The matrices and light values are left as they were, so hasCamera tells whether the matrices
// belong to this frame. The lists keep their capacity for the next one.
void FrameScene::Clear() {
    hasCamera = false;
    culled = 0;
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

void CollectFrame(Engine& engine, FrameScene& out) {
    out.Clear();
    Vector3 cameraPos{0, 0, 0}, cameraForward = vec3::forward;
    if (Camera* cam = Camera::main(engine)) {
        out.hasCamera = true;
        // Subtracting the offset after the world-to-camera step shifts the picture along the
        // camera's own axes. cameraPos below gets the same offset turned into world axes, so
        // depths are measured from the shifted eye.
        out.view = glm::translate(Matrix4(1), -cam->drawOffset) * cam->worldToCameraMatrix();
        out.projection = cam->projectionMatrix();
        out.viewProjection = out.projection * out.view;
        out.background = cam->backgroundColor;
        Quaternion r = cam->transform().rotation();
        out.cameraRight = r * vec3::right;
        out.cameraUp = r * vec3::up;
        cameraPos = cam->transform().position() + r * cam->drawOffset;
        cameraForward = r * vec3::forward;
    }

    bool lit = false;
    std::vector<Queued> solid, seeThrough;
    // Meshes wholly outside the view are never sent: a level is much larger than what one view holds.
    const Frustum frustum(out.viewProjection);
    for (MeshRenderer* mr : MeshRenderer::Enabled(engine).InHierarchyOrder()) {
        Matrix4 model = mr->transform().localToWorldMatrix();
        const float radius = WorldRadius(model, mr->mesh);
        // Without a camera viewProjection is not from this frame, so nothing is culled.
        if (out.hasCamera && !frustum.MaySee(Vector3(model[3]), radius)) {
            ++out.culled;
            continue;
        }
        MeshInstance inst{model, Rgba(mr->color), Vector4(Rgb(mr->emission), mr->effectAmount()),
                          Vector4(mr->rim, mr->flash, 0, 0)};
        float depth = Dot(Vector3(inst.model[3]) - cameraPos, cameraForward);
        // A solid mesh is keyed by its far side: radius 1 at depth 10 gives 11 and precedes a
        // ground of radius 50 at depth 5, which gives 55. A see-through mesh is keyed by its
        // centre.
        if (mr->color.a < 1)
            seeThrough.push_back({depth, mr->mesh, mr->shaderVariant(), inst});
        else
            solid.push_back({depth + radius, mr->mesh, mr->shaderVariant(), inst});
    }
    // Opaque instances go near to far by the far side of their bounds, so what stands on the
    // ground is drawn before the ground, whose hidden fragments then fail the depth test early:
    // under software GL a fragment not shaded is most of the cost saved.
    std::stable_sort(solid.begin(), solid.end(), [](const Queued& a, const Queued& b) { return a.depth < b.depth; });
    for (const Queued& q : solid) BatchFor(out.opaque, q.mesh, q.variant).instances.push_back(q.instance);
    for (BlobShadow* shadow : BlobShadow::Enabled(engine).InHierarchyOrder()) {
        Vector3 p = shadow->transform().position();
        float opacity = shadow->OpacityAt(p.y);
        if (opacity > 0 && shadow->radius > 0)
            out.shadows.push_back({Vector4(p.x, shadow->groundHeight, p.z, shadow->radius), opacity});
    }
    for (ParticleSystem* ps : ParticleSystem::Enabled(engine).InHierarchyOrder()) {
        auto& list = ps->additive ? out.additiveParticles : out.blendedParticles;
        for (const auto& p : ps->particles()) list.push_back({Vector4(p.position, ps->SizeOf(p)), Rgba(ps->ColorOf(p))});
    }
    const std::vector<Light*>& lights = Light::Enabled(engine).InHierarchyOrder();
    if (!lights.empty()) {
        lit = true;
        const Light* light = lights.front();
        // The light shines along forward, so the direction towards it is the reverse.
        out.toLight = -Normalized(light->transform().forward());
        out.lightColor = Rgb(light->color) * light->intensity;
        out.ambient = Rgb(light->ambient);
        out.groundAmbient = Rgb(light->groundAmbient);
        out.rimColor = Rgb(light->rimColor);
        out.fogColor = Rgb(light->fogColor);
        out.fogStart = light->fogStart;
        out.fogEnd = light->fogEnd;
        out.toneMap = light->toneMap;
        out.exposure = light->exposure;
    }
    // Each light value set above must be set here too, because Clear does not reset them and the
    // last light's would linger. Equal fogStart and fogEnd mean no fog.
    if (!lit) {
        out.toLight = Normalized(Vector3{0.3f, 1, -0.4f});
        out.lightColor = {0.7f, 0.7f, 0.7f};
        out.ambient = {0.45f, 0.45f, 0.5f};
        out.groundAmbient = out.ambient * 0.6f;
        out.rimColor = out.fogColor = {0, 0, 0};
        out.fogStart = out.fogEnd = 0;
        out.toneMap = false;
        out.exposure = 1;
    }
    out.cameraPosition = cameraPos;
    // Fixes the batch order whatever object happens to be nearest, without touching the order
    // inside a batch. Each pair of mesh and variant occurs once here, so the sort need not be
    // stable.
    std::sort(out.opaque.begin(), out.opaque.end(), [](const MeshBatch& a, const MeshBatch& b) {
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.variant < b.variant;
    });
    // Stable, so that instances at equal depth keep their hierarchy order from frame to frame.
    std::stable_sort(seeThrough.begin(), seeThrough.end(),
                     [](const Queued& a, const Queued& b) { return a.depth > b.depth; });
    // Only the last batch may be joined, or the far-to-near order would break: meshes A, A, B, A
    // make three batches, not two.
    for (const Queued& s : seeThrough) {
        if (out.transparent.empty() || out.transparent.back().mesh != s.mesh ||
            out.transparent.back().variant != s.variant)
            out.transparent.push_back({s.mesh, s.variant, {}});
        out.transparent.back().instances.push_back(s.instance);
    }
}

}  // namespace engine::render
