#pragma once
// What the interface layer hands the renderer each frame: indexed triangles in screen pixels
// (origin bottom-left), batched by texture and clip rectangle, in draw (hierarchy) order.
// The renderer owns the GL textures; the interface owns the pixels and bumps `version` on change.
// Texture rows are stored top row first and v grows with the row (row 0 is v = 0), so the pixels
// upload as they are. Fetch the list with UiModule::DrawList() at render time; `textures` points
// into the module and stays valid until the module is destroyed.
#include <cstdint>
#include <vector>

namespace engine::ui {

struct UiVertex {
    float x, y;     // screen pixels, origin bottom-left
    float u, v;     // texture coordinates; unused by untextured shapes
    uint32_t rgba;  // straight alpha, r in the low byte (0xAABBGGRR)
};

// A texture the interface draws with (the font atlas, drawn icons).
struct UiTexture {
    uint32_t id = 0;
    int width = 0, height = 0;
    int channels = 1;  // 1 = alpha only (drawn as white with that alpha), 4 = RGBA
    std::vector<uint8_t> pixels;
    uint64_t version = 0;
};

// The texture id of plain shapes: drawn in their vertex colours, nothing sampled.
inline constexpr uint32_t kNoTexture = 0;

struct UiDrawCommand {
    uint32_t textureId = kNoTexture;
    bool clipped = false;
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;  // screen pixels, origin bottom-left
    float effectAmount = 0;  // "_EffectAmount": 1 draws the images grey
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    std::vector<const UiTexture*> textures;  // every texture a command names
    // The largest rectangle of whole screen pixels the interface covers all but a trace of (a
    // panel's face, at least kCoverAlpha): the renderer need not draw the scene there. 0 wide for
    // none.
    int coverX = 0, coverY = 0, coverW = 0, coverH = 0;
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        textures.clear();
        coverX = coverY = coverW = coverH = 0;
    }
};

}  // namespace engine::ui
