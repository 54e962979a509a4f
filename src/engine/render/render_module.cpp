#include "engine/render/render_module.h"

#include "engine/platform/screen.h"
#include "engine/render/scene_pass.h"
#include "engine/render/screen_veil.h"
#include "engine/render/ui_pass.h"

#include "engine/compat/gl.h"

namespace engine::render {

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

    scenePass_->Draw(scene_, veil.tint, stats_);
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
