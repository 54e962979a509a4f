#pragma once
// Draws the interface's draw list over the scene: triangles in logical screen pixels mapped onto
// the screen's place in the drawable, with the interface's textures cached as GL textures by id
// and re-uploaded when their version changes.
#include "engine/platform/screen.h"
#include "engine/render/render_stats.h"
#include "engine/render/screen_veil.h"
#include "engine/ui/ui_draw_list.h"

#include "engine/compat/gl.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace engine::render {

class UiPass {
public:
    // A found `veil` is not drawn: what comes before it is drawn through its tint instead.
    void Draw(const ui::UiDrawList& list, const ScreenFit& fit, int screenWidth, int screenHeight,
              const ScreenVeil& veil, RenderStats& stats);
    void Forget();
    void Release();

private:
    struct Texture {
        GLuint name = 0;
        uint64_t version = 0;
        bool alphaOnly = false;
        uint64_t lastUsed = 0;
    };
    bool Ensure();
    // The GL texture for a command, uploading it when new or changed; the white texel otherwise.
    const Texture& TextureFor(uint32_t id, const ui::UiDrawList& list);
    void Evict();
    void SetVeil(const ColorTint& tint);

    bool ready_ = false;
    bool failed_ = false;
    bool badListReported_ = false;
    struct Program {
        GLuint id = 0;
        GLint screenSize = -1, texture = -1, effectAmount = -1, veilScale = -1, veilOffset = -1;
    };
    // Indexed by the interface program's variant bits: untextured, alpha texture, grey.
    static constexpr uint32_t kUntextured = 1, kAlphaTexture = 2, kGrey = 4;
    std::array<Program, 8> programs_{};
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    Texture white_;
    std::unordered_map<uint32_t, Texture> textures_;
    uint64_t frame_ = 0;
};

}  // namespace engine::render
