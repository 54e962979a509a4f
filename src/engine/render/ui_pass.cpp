/*
 * Turns an interface draw list into GL draw calls. Draw ages the texture cache, has Ensure build
 * the shader variants, buffers and white texture on first use, uploads the list's vertices and
 * indices whole, then walks the commands in order, picking a texture, a variant and a scissor box
 * for each. SetVeil writes the tint into the built variants and so changes the program in use,
 * which Draw has to track. Release deletes the GL objects, while Forget drops their names without
 * GL calls so that a later Draw builds them again.
 */
#include "engine/render/ui_pass.h"

#include "engine/log/log.h"
#include "engine/render/gl_program.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::render {

namespace {
// A texture no command has named for this many frames is deleted.
constexpr uint64_t kTextureIdleFrames = 600;

void Upload(GLuint name, int width, int height, bool alphaOnly, const uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel row 3 pixels wide
    // would be read as 4 bytes and the image would come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, alphaOnly ? GL_R8 : GL_RGBA8, width, height, 0,
                 alphaOnly ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so without this
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// A clip rectangle in screen pixels to drawable pixels, inside the screen's fit.
void Scissor(const ui::UiDrawCommand& c, const ScreenFit& fit, int screenWidth, int screenHeight) {
    if (!c.clipped) {
        glScissor(fit.x, fit.y, fit.width, fit.height);
        return;
    }
    // Edges are rounded outwards so that a partly covered pixel is kept. With a fit 960 wide at x
    // 100 and a screen 640 wide, sx is 1.5; clipX 5 and clipW 10 give 100 + floor(7.5) = 107 and
    // 100 + ceil(22.5) = 123, a box 16 wide. Both screen sizes must be non-zero.
    double sx = static_cast<double>(fit.width) / screenWidth,
           sy = static_cast<double>(fit.height) / screenHeight;
    int x0 = fit.x + static_cast<int>(std::floor(c.clipX * sx));
    int y0 = fit.y + static_cast<int>(std::floor(c.clipY * sy));
    int x1 = fit.x + static_cast<int>(std::ceil((c.clipX + c.clipW) * sx));
    int y1 = fit.y + static_cast<int>(std::ceil((c.clipY + c.clipH) * sy));
    x0 = std::clamp(x0, fit.x, fit.x + fit.width);
    x1 = std::clamp(x1, fit.x, fit.x + fit.width);
    y0 = std::clamp(y0, fit.y, fit.y + fit.height);
    y1 = std::clamp(y1, fit.y, fit.y + fit.height);
    // A clip wholly outside the fit has both edges clamped to the same side and draws nothing. A
    // negative size would be a GL error, hence the max.
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

}  // namespace

bool UiPass::Ensure() {
    if (ready_) return true;
    // A failed build is remembered, so a broken shader is not recompiled and logged again each
    // frame; Forget clears the flag.
    if (failed_) return false;
    std::string error;
    for (uint32_t bits = 0; bits < programs_.size(); ++bits) {
        // Untextured and alpha texture exclude each other, so slots 3 and 7 keep id 0, and loops
        // over programs_ must skip them.
        if ((bits & kUntextured) && (bits & kAlphaTexture)) continue;
        Program& p = programs_[bits];
        p.id = BuildProgram(UiProgram(), CurrentDialect(), VariantDefines(UiProgram(), bits), error);
        if (!p.id) {
            log::Error("renderer: " + error);
            Release();
            // Set after Release, which would otherwise carry over the old value, still false here.
            failed_ = true;
            return false;
        }
        // A uniform a variant does not use gets location -1, and GL ignores writes to that
        // location, so callers need not know which variant has which.
        p.screenSize = glGetUniformLocation(p.id, "uScreenSize");
        p.texture = glGetUniformLocation(p.id, "uTexture");
        p.effectAmount = glGetUniformLocation(p.id, "uEffectAmount");
        p.veilScale = glGetUniformLocation(p.id, "uVeilScale");
        p.veilOffset = glGetUniformLocation(p.id, "uVeilOffset");
    }

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ui::UiVertex),
                          BufferOffset(offsetof(ui::UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ui::UiVertex),
                          BufferOffset(offsetof(ui::UiVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalized: the shader receives each colour byte as 0.0 to 1.0, with 255 becoming 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ui::UiVertex),
                          BufferOffset(offsetof(ui::UiVertex, rgba)));
    glBindVertexArray(0);

    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_.name);
    Upload(white_.name, 1, 1, false, whitePixel);
    return ready_ = true;
}

const UiPass::Texture& UiPass::TextureFor(uint32_t id, const ui::UiDrawList& list) {
    const ui::UiTexture* source = nullptr;
    // Null entries are skipped, and if two entries share an id the later one wins.
    for (const ui::UiTexture* t : list.textures)
        if (t && t->id == id) source = t;
    if (!source) return white_;
    // Creates the entry if the id is new. Stamping it here, before the checks, lets an entry whose
    // pixels are refused age out like the others.
    Texture& cached = textures_[id];
    cached.lastUsed = frame_;
    // The name is tested too, because a new entry's version of 0 could equal the source's.
    if (cached.name && cached.version == source->version) return cached;

    bool alphaOnly = source->channels == 1;
    // A 64x32 image needs 2048 bytes with one channel and 8192 with four. Negative sizes count as
    // 0, since converting them to size_t would give a huge number.
    size_t expected = static_cast<size_t>(std::max(0, source->width)) *
                      static_cast<size_t>(std::max(0, source->height)) * (alphaOnly ? 1u : 4u);
    if ((source->channels != 1 && source->channels != 4) || expected == 0 ||
        source->pixels.size() < expected) {
        // Uploading would read past the pixels; draw the shapes untextured instead.
        if (cached.version != source->version || !cached.name)
            log::Error("renderer: interface texture " + std::to_string(id) + " has " +
                       std::to_string(source->pixels.size()) + " bytes for " + std::to_string(source->width) +
                       "x" + std::to_string(source->height) + "x" + std::to_string(source->channels));
        cached.version = source->version;
        return white_;
    }
    if (!cached.name) glGenTextures(1, &cached.name);
    Upload(cached.name, source->width, source->height, alphaOnly, source->pixels.data());
    cached.version = source->version;
    cached.alphaOnly = alphaOnly;
    return cached;
}

void UiPass::Evict() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Checked every 64th frame, so removal can come a little late: a texture last used in
        // frame 10 is 566 frames idle at frame 576 and stays, then 630 idle at frame 640 and goes.
        if (frame_ - it->second.lastUsed > kTextureIdleFrames) {
            if (it->second.name) glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Uniforms belong to a program, so the tint is written to each built variant. The last of them is
// left in use, and the caller must bind its own program again before drawing.
void UiPass::SetVeil(const ColorTint& tint) {
    for (const Program& p : programs_) {
        if (!p.id) continue;
        glUseProgram(p.id);
        glUniform1f(p.veilScale, tint.scale);
        glUniform3f(p.veilOffset, tint.offset.x, tint.offset.y, tint.offset.z);
    }
}

void UiPass::Draw(const ui::UiDrawList& list, const ScreenFit& fit, int screenWidth, int screenHeight,
                  const ScreenVeil& veil, RenderStats& stats) {
    ++frame_;
    // Runs before the early returns, so textures also age while the interface is empty.
    if (frame_ % 64 == 0) Evict();
    if (list.commands.empty() || list.vertices.empty() || !Ensure()) return;
    // An index past the vertices would make GL read outside the buffer.
    uint32_t maxIndex =
        list.indices.empty() ? 0 : *std::max_element(list.indices.begin(), list.indices.end());
    if (maxIndex >= list.vertices.size()) {
        if (!badListReported_)
            log::Error("renderer: interface draw list indexes vertex " + std::to_string(maxIndex) + " of " +
                       std::to_string(list.vertices.size()) + "; not drawn");
        badListReported_ = true;
        return;
    }

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that drawing over an opaque target keeps it opaque: source
    // alpha 0.5 over 1.0 gives 0.5 + 1.0 * 0.5 = 1.0, where GL_SRC_ALPHA for both would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glViewport(fit.x, fit.y, fit.width, fit.height);
    for (const Program& p : programs_) {
        if (!p.id) continue;
        glUseProgram(p.id);
        glUniform2f(p.screenSize, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
        glUniform1i(p.texture, 0);
    }
    SetVeil(veil.found ? veil.tint : ColorTint{});
    glActiveTexture(GL_TEXTURE0);
    // No built program has id 0, so the first command drawn binds its own, whatever the loops
    // above left in use.
    GLuint bound = 0;

    // The VAO remembers the index buffer but not the GL_ARRAY_BUFFER binding, so vbo_ is bound by
    // hand before its upload.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(ui::UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    auto drawRange = [&](uint32_t first, uint32_t count) {
        if (count == 0) return;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       BufferOffset(first * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += count / 3;
    };
    for (size_t ci = 0; ci < list.commands.size(); ++ci) {
        // Testing firstIndex first keeps the subtraction from wrapping. With 12 indices, a command
        // at 9 with count 6 fails because 6 > 12 - 9.
        const ui::UiDrawCommand& c = list.commands[ci];
        // A command past the end of the indices is the interface's bug; it must not read past them.
        if (c.indexCount == 0 || c.firstIndex > list.indices.size() ||
            c.indexCount > list.indices.size() - c.firstIndex)
            continue;
        uint32_t bits = c.effectAmount != 0 ? kGrey : 0;
        if (c.textureId == ui::kNoTexture) {
            bits |= kUntextured;
        } else {
            const Texture& t = TextureFor(c.textureId, list);
            glBindTexture(GL_TEXTURE_2D, t.name);
            // The white fallback is not alpha-only, so a refused one-channel texture uses the
            // four-channel variant.
            if (t.alphaOnly) bits |= kAlphaTexture;
        }
        const Program& p = programs_[bits];
        if (p.id != bound) glUseProgram(bound = p.id);
        if (bits & kGrey) glUniform1f(p.effectAmount, c.effectAmount);
        Scissor(c, fit, screenWidth, screenHeight);
        // The veil is one quad of 6 indices inside this command, and the unsigned counts below
        // rely on that. For a command at 30 with 18 indices and the veil at 36, 30 to 35 are drawn
        // tinted, 36 to 41 skipped and 42 to 47 drawn plain.
        if (!veil.found || ci != veil.command) {
            drawRange(c.firstIndex, c.indexCount);
            continue;
        }
        // The veil itself is skipped; from here on colours are drawn as they are.
        drawRange(c.firstIndex, veil.firstIndex - c.firstIndex);
        SetVeil(ColorTint{});
        // SetVeil left another program in use, so the command's own is bound again and recorded.
        glUseProgram(bound = p.id);
        const uint32_t after = veil.firstIndex + 6;
        drawRange(after, c.firstIndex + c.indexCount - after);
    }
    glBindVertexArray(0);
    glUseProgram(0);
    // Blending is turned off again, but the scissor test stays on and depth test and culling stay
    // off; a later pass has to set what it needs.
    glDisable(GL_BLEND);
    glScissor(fit.x, fit.y, fit.width, fit.height);
}

// Makes no GL calls, so it suits a context that no longer exists. With a live context the objects
// would leak; use Release there.
void UiPass::Forget() {
    programs_ = {};
    vao_ = vbo_ = ibo_ = 0;
    white_ = Texture{};
    textures_.clear();
    ready_ = failed_ = false;
}

void UiPass::Release() {
    for (const Program& p : programs_)
        if (p.id) glDeleteProgram(p.id);
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    if (white_.name) glDeleteTextures(1, &white_.name);
    for (auto& [id, t] : textures_)
        if (t.name) glDeleteTextures(1, &t.name);
    // Forget clears failed_, but releasing objects does not mend a shader, so the flag is put
    // back.
    bool failed = failed_;
    Forget();
    failed_ = failed;
}

}  // namespace engine::render
