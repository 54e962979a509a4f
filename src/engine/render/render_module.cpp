#include "engine/render/render_module.h"

#include "engine/platform/screen.h"
#include "engine/render/scene_pass.h"
#include "engine/render/screen_veil.h"
#include "engine/render/ui_pass.h"

#include "engine/compat/gl.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace engine::render {

namespace {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The parts of the fit that the interface's cover leaves showing, in drawable pixels: the bands
// below and above it and the strips beside it. None when there is no cover worth it: each part
// draws the whole scene again (its vertices, not its pixels), and under software GL a cover of a
// third of the screen saved nothing measurable, one of 57% a tenth of the frame; so a cover must
// hide half the screen.
int UncoveredParts(const ui::UiDrawList& list, const ScreenFit& fit, int sw, int sh, std::array<PixelRect, 4>& parts) {
    if (static_cast<int64_t>(list.coverW) * list.coverH * 2 < static_cast<int64_t>(sw) * sh) return 0;
    const double sx = static_cast<double>(fit.width) / sw, sy = static_cast<double>(fit.height) / sh;
    // Whole drawable pixels inside the cover.
    const int x0 = fit.x + static_cast<int>(std::ceil(list.coverX * sx));
    const int y0 = fit.y + static_cast<int>(std::ceil(list.coverY * sy));
    const int x1 = fit.x + static_cast<int>(std::floor((list.coverX + list.coverW) * sx));
    const int y1 = fit.y + static_cast<int>(std::floor((list.coverY + list.coverH) * sy));
    if (x1 <= x0 || y1 <= y0) return 0;
    const int right = fit.x + fit.width, top = fit.y + fit.height;
    int n = 0;
    for (const PixelRect& r : {PixelRect{fit.x, fit.y, fit.width, y0 - fit.y}, PixelRect{fit.x, y1, fit.width, top - y1},
                               PixelRect{fit.x, y0, x0 - fit.x, y1 - y0}, PixelRect{x1, y0, right - x1, y1 - y0}})
        if (r.width > 0 && r.height > 0) parts[static_cast<size_t>(n++)] = r;
    return n;
}

}  // namespace

RenderModule::RenderModule(Engine& engine)
    : engine_(engine), scenePass_(std::make_unique<ScenePass>()), uiPass_(std::make_unique<UiPass>()) {}

// GL objects are not deleted here: the context may already be gone (ReleaseGpuResources).
RenderModule::~RenderModule() = default;

void RenderModule::OnRender() {
    stats_ = {};
    if (target_.width <= 0 || target_.height <= 0) return;
    CollectFrame(engine_, scene_);
    const int sw = Screen::width(), sh = Screen::height();
    const ScreenFit fit = ScreenFit::Of(target_.width, target_.height, sw, sh);

    glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (fit.width != target_.width || fit.height != target_.height) {
        glViewport(0, 0, target_.width, target_.height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(fit.x, fit.y, fit.width, fit.height);
    glViewport(fit.x, fit.y, fit.width, fit.height);
    const ui::UiDrawList* list = uiSource_ ? uiSource_() : nullptr;
    const ScreenVeil veil = list ? FindScreenVeil(*list, sw, sh) : ScreenVeil{};
    const Color& bg = scene_.background;
    const Vector3 clear = veil.tint.Apply({bg.r, bg.g, bg.b});
    glClearColor(clear.x, clear.y, clear.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // What the interface covers all but a trace of is left out of the scene by the scissor, which
    // drops it before any pixel work (a failed depth test still costs most of a drawn pixel).
    std::array<PixelRect, 4> parts;
    const int partCount = list ? UncoveredParts(*list, fit, sw, sh, parts) : 0;
    if (partCount == 0) scenePass_->Draw(scene_, veil.tint, stats_);
    for (int i = 0; i < partCount; ++i) {
        const PixelRect& r = parts[static_cast<size_t>(i)];
        glScissor(r.x, r.y, r.width, r.height);
        scenePass_->Draw(scene_, veil.tint, stats_);
    }
    glScissor(fit.x, fit.y, fit.width, fit.height);
    if (list) uiPass_->Draw(*list, fit, sw, sh, veil, stats_);
    glDisable(GL_SCISSOR_TEST);
}

void RenderModule::OnContextLost() {
    scenePass_->Forget();
    uiPass_->Forget();
}

void RenderModule::ReleaseGpuResources() {
    scenePass_->Release();
    uiPass_->Release();
}

}  // namespace engine::render
