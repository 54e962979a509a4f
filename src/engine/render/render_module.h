#pragma once
// The renderer's place in the frame (step 9): gathers the scene, draws it with the camera's view,
// then draws the interface's draw list on top. Only the window (and GL tests) add this module;
// headless runs have none. A GL context must be current on the main thread during OnRender.
//
// The picture keeps the logical screen's aspect inside the drawable: the screen is fitted and
// centred, and any leftover strips are cleared black.
#include "engine/core/engine.h"
#include "engine/render/frame_scene.h"
#include "engine/render/render_stats.h"
#include "engine/ui/ui_draw_list.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine::render {

class ScenePass;
class UiPass;

struct RenderTarget {
    uint32_t framebuffer = 0;   // 0: the window's
    int width = 0, height = 0;  // drawable pixels
};

class RenderModule final : public EngineModule {
public:
    // The frame's interface draw list, or null for none. The list must stay valid until OnRender
    // returns; the interface module registers one when it joins the engine.
    using UiSource = std::function<const ui::UiDrawList*()>;

    explicit RenderModule(Engine& engine);
    ~RenderModule() override;

    // Where to draw; the window sets it every frame from its drawable size.
    void SetTarget(const RenderTarget& target) { target_ = target; }
    const RenderTarget& target() const { return target_; }
    void SetUiSource(UiSource source) { uiSource_ = std::move(source); }

    void OnRender() override;

    // The GL context was lost with everything in it: GL objects are rebuilt at the next frame.
    void OnContextLost();
    // Deletes every GL object; call while the context is still current, before destroying it.
    void ReleaseGpuResources();

    const RenderStats& stats() const { return stats_; }
    const FrameScene& lastFrame() const { return scene_; }

private:
    Engine& engine_;
    RenderTarget target_;
    UiSource uiSource_;
    FrameScene scene_;
    std::unique_ptr<ScenePass> scenePass_;
    std::unique_ptr<UiPass> uiPass_;
    RenderStats stats_;
};

}  // namespace engine::render
