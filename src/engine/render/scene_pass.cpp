/*
 * Draws a gathered scene with instanced GL calls: opaque meshes, then blob shadows, transparent
 * meshes and particles. The first Draw with a camera builds the programs, buffers and vertex
 * arrays through Ensure, and later ones reuse them. All instance data passes through one shared
 * buffer, refilled by Upload just before each draw call, while the vertex arrays remember how to
 * read it. Release deletes the GL objects while the context lives; Forget only drops their names
 * once the context is gone. After either, the next Draw can build again, unless a build had failed
 * before Release.
 */
#include "engine/render/scene_pass.h"

#include "engine/log/log.h"
#include "engine/render/gl_program.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace engine::render {

namespace {

// Describes one per-instance input. GL records it in the bound vertex array, together with the
// buffer bound to GL_ARRAY_BUFFER at that moment, so both must be bound before the call. The
// divisor of 1 advances the attribute once per instance instead of once per vertex.
void InstanceAttribute(GLuint location, GLint components, size_t stride, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          BufferOffset(offset));
    glVertexAttribDivisor(location, 1);
}

// Uniforms go to the program in use, so glUseProgram must come first.
void SetVeil(GLint scale, GLint offset, const ColorTint& veil) {
    glUniform1f(scale, veil.scale);
    glUniform3fv(offset, 1, glm::value_ptr(veil.offset));
}

// Two triangles over [-1, 1]^2, wound clockwise on screen like the meshes (culling is off for
// these anyway).
// Blob shadows are this colour, faded out towards their rim.
const Vector3 kShadowColor{0.02f, 0.025f, 0.05f};

// Six x, y pairs, which is where the vertex count of 6 in the shadow and sprite draws comes from.
constexpr float kQuad[] = {-1, -1, -1, 1, 1, 1, -1, -1, 1, 1, 1, -1};

}  // namespace

// Returns whether the GL objects are ready. A failure is remembered, so a broken shader costs one
// build and one log entry rather than one every frame; Forget clears that memory for a new
// context.
bool ScenePass::Ensure() {
    if (ready_) return true;
    if (failed_) return false;
    if (Build()) return ready_ = true;
    failed_ = true;
    Release();
    return false;
}

// May return false with some programs already linked; Ensure then calls Release to delete them.
// The programs come first, so a failed link leaves no buffers or vertex arrays behind.
bool ScenePass::Build() {
    const GlslDialect dialect = CurrentDialect();
    std::string error;
    auto link = [&](Program& p, const ShaderProgramSource& src, uint32_t variant) {
        p.id = BuildProgram(src, dialect, VariantDefines(src, variant), error);
        if (!p.id) {
            log::Error("renderer: " + error);
            return false;
        }
        // A name that a program lacks gives location -1, which glUniform calls silently ignore, so
        // one Program struct serves the mesh, shadow and particle shaders alike.
        p.viewProjection = glGetUniformLocation(p.id, "uViewProjection");
        p.toLight = glGetUniformLocation(p.id, "uToLight");
        p.lightColor = glGetUniformLocation(p.id, "uLightColor");
        p.ambient = glGetUniformLocation(p.id, "uAmbient");
        p.cameraRight = glGetUniformLocation(p.id, "uCameraRight");
        p.cameraUp = glGetUniformLocation(p.id, "uCameraUp");
        p.veilScale = glGetUniformLocation(p.id, "uVeilScale");
        p.veilOffset = glGetUniformLocation(p.id, "uVeilOffset");
        p.shadowColor = glGetUniformLocation(p.id, "uShadowColor");
        p.groundAmbient = glGetUniformLocation(p.id, "uGroundAmbient");
        p.rimColor = glGetUniformLocation(p.id, "uRimColor");
        p.cameraPosition = glGetUniformLocation(p.id, "uCameraPosition");
        p.fog = glGetUniformLocation(p.id, "uFog");
        p.fogColor = glGetUniformLocation(p.id, "uFogColor");
        p.toneMap = glGetUniformLocation(p.id, "uToneMap");
        return true;
    };
    // The index here is the same variant number that a MeshBatch carries, so DrawBatches can look
    // its program up directly.
    for (uint32_t v = 0; v < kMeshVariants; ++v)
        if (!link(mesh_[v], MeshProgram(), v)) return false;
    if (!link(shadow_, ShadowProgram(), 0) || !link(particle_, ParticleProgram(), 0)) return false;

    // This name must exist before the vertex arrays below, since each of them records it as the
    // source of its instance attributes.
    glGenBuffers(1, &instanceVbo_);
    glGenBuffers(1, &quadVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kQuad), kQuad, GL_STATIC_DRAW);

    glGenBuffers(kMeshKindCount, meshVbo_.data());
    glGenVertexArrays(kMeshKindCount, meshVao_.data());
    for (int k = 0; k < kMeshKindCount; ++k) {
        const MeshData& mesh = PrimitiveMesh(static_cast<MeshKind>(k));
        glBindVertexArray(meshVao_[k]);
        glBindBuffer(GL_ARRAY_BUFFER, meshVbo_[k]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              BufferOffset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              BufferOffset(offsetof(MeshVertex, normal)));
        // Shade varies per vertex like position and normal, so it has no divisor, although its
        // location lies among the instance ones (2 to 7 and 9).
        glEnableVertexAttribArray(8);
        glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              BufferOffset(offsetof(MeshVertex, shade)));
        // Switching buffers here leaves the three attributes above on the mesh's own buffer,
        // because each pointer call captured its binding.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // One attribute holds at most four floats, so the model matrix is spread over locations 2
        // to 5, one Vector4 each.
        for (GLuint c = 0; c < 4; ++c)
            InstanceAttribute(2 + c, 4, sizeof(MeshInstance),
                              offsetof(MeshInstance, model) + c * sizeof(Vector4));
        InstanceAttribute(6, 4, sizeof(MeshInstance), offsetof(MeshInstance, color));
        InstanceAttribute(7, 4, sizeof(MeshInstance), offsetof(MeshInstance, emission));
        InstanceAttribute(9, 4, sizeof(MeshInstance), offsetof(MeshInstance, look));
    }

    // Leaves the new vertex array and the instance buffer bound on purpose: the InstanceAttribute
    // calls that follow each use rely on both.
    auto quadVao = [&](GLuint& vao) {
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    };
    quadVao(shadowVao_);
    InstanceAttribute(1, 4, sizeof(ShadowInstance), offsetof(ShadowInstance, centerRadius));
    InstanceAttribute(2, 1, sizeof(ShadowInstance), offsetof(ShadowInstance, opacity));
    quadVao(particleVao_);
    InstanceAttribute(1, 4, sizeof(ParticleInstance), offsetof(ParticleInstance, positionSize));
    InstanceAttribute(2, 4, sizeof(ParticleInstance), offsetof(ParticleInstance, color));
    glBindVertexArray(0);
    return true;
}

// Replaces the contents of the shared buffer but keeps its name, so the vertex arrays stay valid.
// Each upload overwrites the last, so the matching draw must be issued before the next one.
template <class T>
void ScenePass::Upload(const std::vector<T>& items) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // A fresh store each draw lets the driver keep the previous draw's data in flight.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data(),
                 GL_STREAM_DRAW);
}

// Issues one instanced draw per non-empty batch. The uniforms are set again for each batch because
// they belong to a program, and neighbouring batches may use different variants.
void ScenePass::DrawBatches(const std::vector<MeshBatch>& batches, const FrameScene& scene,
                            const ColorTint& veil, RenderStats& stats) {
    for (const MeshBatch& b : batches) {
        if (b.instances.empty()) continue;
        // An out-of-range variant falls back to program 0 instead of reading past the array.
        const Program& p = mesh_[b.variant < kMeshVariants ? b.variant : 0];
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(scene.viewProjection));
        glUniform3fv(p.toLight, 1, glm::value_ptr(scene.toLight));
        glUniform3fv(p.lightColor, 1, glm::value_ptr(scene.lightColor));
        glUniform3fv(p.ambient, 1, glm::value_ptr(scene.ambient));
        glUniform3fv(p.groundAmbient, 1, glm::value_ptr(scene.groundAmbient));
        glUniform3fv(p.rimColor, 1, glm::value_ptr(scene.rimColor));
        glUniform3fv(p.cameraPosition, 1, glm::value_ptr(scene.cameraPosition));
        // Fog is sent as its start and the inverse of its length: 20 to 70 gives 20 and 0.02. An
        // empty or reversed range sends a factor of 0, which also avoids dividing by zero.
        const bool fogged = scene.fogEnd > scene.fogStart;
        glUniform2f(p.fog, scene.fogStart, fogged ? 1 / (scene.fogEnd - scene.fogStart) : 0);
        glUniform3fv(p.fogColor, 1, glm::value_ptr(scene.fogColor));
        glUniform2f(p.toneMap, scene.toneMap ? 1 : 0, scene.exposure);
        SetVeil(p.veilScale, p.veilOffset, veil);
        Upload(b.instances);
        const MeshData& mesh = PrimitiveMesh(b.mesh);
        glBindVertexArray(meshVao_[static_cast<size_t>(b.mesh)]);
        glDrawArraysInstanced(GL_TRIANGLES, 0, static_cast<GLsizei>(mesh.vertices.size()),
                              static_cast<GLsizei>(b.instances.size()));
        ++stats.drawCalls;
        stats.triangles += mesh.triangleCount() * b.instances.size();
        stats.meshInstances += b.instances.size();
    }
}

void ScenePass::DrawSprites(const std::vector<ParticleInstance>& sprites, bool additive,
                            const FrameScene& scene, const ColorTint& veil, RenderStats& stats) {
    if (sprites.empty()) return;
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(particle_.id);
    glUniformMatrix4fv(particle_.viewProjection, 1, GL_FALSE, glm::value_ptr(scene.viewProjection));
    glUniform3fv(particle_.cameraRight, 1, glm::value_ptr(scene.cameraRight));
    glUniform3fv(particle_.cameraUp, 1, glm::value_ptr(scene.cameraUp));
    // Additive sprites add to pixels that already carry the veil's offset, so sending it again
    // would brighten the picture once more for every overlapping sprite.
    SetVeil(particle_.veilScale, particle_.veilOffset, additive ? ColorTint{veil.scale, {0, 0, 0}} : veil);
    Upload(sprites);
    glBindVertexArray(particleVao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(sprites.size()));
    ++stats.drawCalls;
    stats.triangles += 2 * sprites.size();
    stats.particles += sprites.size();
}

// Sets the depth, culling and blend state it needs on entry, so it can run several times in a
// frame, once per scissor rectangle. The opaque meshes must come first: they fill the depth buffer
// that everything later is tested against.
void ScenePass::Draw(const FrameScene& scene, const ColorTint& veil, RenderStats& stats) {
    if (!scene.hasCamera || !Ensure()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // GL takes counter-clockwise as front by default; the generated meshes are wound clockwise on
    // screen, so without this their outer faces would be culled.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    DrawBatches(scene.opaque, scene, veil, stats);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // From here on depth is tested but not written, so translucent surfaces do not cut holes in
    // one another.
    glDepthMask(GL_FALSE);
    if (!scene.shadows.empty()) {
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pulls the shadows slightly towards the viewer in depth, so they do not flicker against
        // the ground they lie on.
        glPolygonOffset(-1, -1);
        glUseProgram(shadow_.id);
        glUniformMatrix4fv(shadow_.viewProjection, 1, GL_FALSE, glm::value_ptr(scene.viewProjection));
        const Vector3 shade = veil.Apply(kShadowColor);
        glUniform3f(shadow_.shadowColor, shade.x, shade.y, shade.z);
        Upload(scene.shadows);
        glBindVertexArray(shadowVao_);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(scene.shadows.size()));
        glDisable(GL_POLYGON_OFFSET_FILL);
        // The transparent meshes drawn next need culling again.
        glEnable(GL_CULL_FACE);
        ++stats.drawCalls;
        stats.triangles += 2 * scene.shadows.size();
    }
    DrawBatches(scene.transparent, scene, veil, stats);

    glDisable(GL_CULL_FACE);
    DrawSprites(scene.blendedParticles, false, scene, veil, stats);
    DrawSprites(scene.additiveParticles, true, scene, veil, stats);

    // Depth writes must come back on, because glClear leaves the depth buffer untouched while the
    // mask is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

// Makes no GL calls: the names died with their context, and in a new one the same numbers could
// belong to other objects.
void ScenePass::Forget() {
    mesh_ = {};
    shadow_ = particle_ = Program{};
    meshVbo_ = {};
    meshVao_ = {};
    instanceVbo_ = quadVbo_ = shadowVao_ = particleVao_ = 0;
    ready_ = failed_ = false;
}

// Needs the context current. It also works after a partial build, since GL ignores zero names when
// deleting buffers and vertex arrays.
void ScenePass::Release() {
    for (Program& p : mesh_)
        if (p.id) glDeleteProgram(p.id);
    if (shadow_.id) glDeleteProgram(shadow_.id);
    if (particle_.id) glDeleteProgram(particle_.id);
    glDeleteVertexArrays(kMeshKindCount, meshVao_.data());
    glDeleteBuffers(kMeshKindCount, meshVbo_.data());
    glDeleteVertexArrays(1, &shadowVao_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteBuffers(1, &quadVbo_);
    bool failed = failed_;
    Forget();
    failed_ = failed;  // a program that did not build will not build next frame either
}

}  // namespace engine::render
