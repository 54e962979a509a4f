#pragma once
// What one frame draws, gathered from the scene on the CPU before any GL call: the camera and
// light, mesh instances grouped into instanced batches, blob shadows and particles. Kept apart
// from the GL code so batching can be tested without a context.
//
// Batching: opaque instances group by (mesh, shader variant); per-instance data carries the
// transform, colour, emission and effect amount, so objects that differ only in colour share a
// draw; within a batch they go near to far. See-through instances (colour alpha < 1) are sorted far to near and drawn after the
// opaque ones, one draw per run of neighbours with the same mesh and variant.
#include "engine/math/math.h"
#include "engine/render/mesh_data.h"

#include <cstdint>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::render {

// Laid out as the instance attributes of the mesh shader.
struct MeshInstance {
    Matrix4 model;
    Vector4 color;
    Vector4 emission;  // rgb added light, a = "_EffectAmount"
    Vector4 look;      // x = rim, y = flash
};

struct MeshBatch {
    MeshKind mesh = MeshKind::Box;
    uint32_t variant = 0;
    std::vector<MeshInstance> instances;
};

struct ShadowInstance {
    Vector4 centerRadius;  // ground point and radius
    float opacity;
};

struct ParticleInstance {
    Vector4 positionSize;
    Vector4 color;
};

struct FrameScene {
    bool hasCamera = false;
    Matrix4 view{1}, projection{1}, viewProjection{1};
    Vector3 cameraRight{1, 0, 0}, cameraUp{0, 1, 0};
    Color background{0, 0, 0, 1};
    Vector3 toLight{0, 1, 0};     // unit vector towards the light
    Vector3 lightColor{1, 1, 1};  // colour times intensity
    Vector3 ambient{0.4f, 0.4f, 0.4f};  // hemisphere fill, from above
    Vector3 groundAmbient{0.24f, 0.24f, 0.24f};  // and from below
    Vector3 rimColor{0, 0, 0};
    Vector3 cameraPosition{0, 0, 0};
    Vector3 fogColor{0, 0, 0};
    float fogStart = 0, fogEnd = 0;
    bool toneMap = false;
    float exposure = 1;

    std::vector<MeshBatch> opaque;
    std::vector<MeshBatch> transparent;  // far to near
    std::vector<ShadowInstance> shadows;
    std::vector<ParticleInstance> blendedParticles;
    std::vector<ParticleInstance> additiveParticles;

    void Clear();
    size_t meshInstanceCount() const;
    size_t culled = 0;  // mesh instances left out as wholly outside the view
};

// Gathers every active, enabled renderer, shadow and particle system of the engine's scene.
void CollectFrame(Engine& engine, FrameScene& out);

}  // namespace engine::render
