#pragma once
// Draws a FrameScene with GL into the bound framebuffer's viewport: opaque batches, blob shadows,
// see-through batches, then particles. Owns its GL objects; they are built on first use, so after
// a lost context Forget() is all it takes to have them rebuilt at the next draw.
#include "engine/render/frame_scene.h"
#include "engine/render/render_stats.h"
#include "engine/render/screen_veil.h"

#include "engine/compat/gl.h"

#include <array>

namespace engine::render {

class ScenePass {
public:
    // `veil`: what a screen-wide veil drawn later will do to every colour of the scene.
    void Draw(const FrameScene& scene, const ColorTint& veil, RenderStats& stats);
    // The context is gone with every object in it: drop the names without GL calls.
    void Forget();
    // Deletes the GL objects; the context must be current.
    void Release();

private:
    struct Program {
        GLuint id = 0;
        GLint viewProjection = -1, toLight = -1, lightColor = -1, ambient = -1, cameraRight = -1,
              cameraUp = -1, veilScale = -1, veilOffset = -1, shadowColor = -1, groundAmbient = -1,
              rimColor = -1, cameraPosition = -1, fog = -1, fogColor = -1, toneMap = -1;
    };
    static constexpr int kMeshVariants = 2;  // UNLIT on and off

    bool Ensure();
    bool Build();
    void DrawBatches(const std::vector<MeshBatch>& batches, const FrameScene& scene, const ColorTint& veil,
                     RenderStats& stats);
    void DrawSprites(const std::vector<ParticleInstance>& sprites, bool additive, const FrameScene& scene,
                     const ColorTint& veil, RenderStats& stats);
    template <class T>
    void Upload(const std::vector<T>& items);

    bool ready_ = false;
    bool failed_ = false;
    std::array<Program, kMeshVariants> mesh_{};
    Program shadow_, particle_;
    std::array<GLuint, kMeshKindCount> meshVbo_{}, meshVao_{};
    GLuint instanceVbo_ = 0, quadVbo_ = 0, shadowVao_ = 0, particleVao_ = 0;
};

}  // namespace engine::render
