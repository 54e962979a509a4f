#pragma once
// The interface layer's part of the frame. At step 8 it lays out every canvas, routes the frame's
// pointer (hit tests, presses, clicks, scroll drags; click handlers run here) and lays out again if
// a handler ran. The renderer fetches DrawList() at step 9; it is built on demand, so headless runs
// never bake glyphs. Game code asks IsPointerOverUI against the last layout: what is on screen.
//
// The app owns the wiring: it gives the screen size (--screen), the frame's primary pointer and
// the camera's world-to-screen projection, which keeps this layer free of the platform and the
// renderer.
#include "engine/core/engine.h"
#include "engine/ui/font_library.h"
#include "engine/ui/icon_atlas.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/pointer_state.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_layout.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine::ui {

class UiModule final : public EngineModule {
public:
    static constexpr uint32_t kIconTexture = 1;
    static constexpr uint32_t kFontTexture = 2;

    // The interface lays out on the engine's logical screen; a size given here becomes the engine's.
    explicit UiModule(Engine& engine, std::optional<Vector2> screenSize = std::nullopt);
    // With a font library made elsewhere (tests pointing at other font files).
    UiModule(Engine& engine, std::optional<Vector2> screenSize, std::unique_ptr<FontLibrary> fonts);
    ~UiModule() override;

    // Sets the engine's logical screen.
    void SetScreenSize(Vector2 size);
    Vector2 screenSize() const;
    void SetWorldToScreen(WorldToScreen project) { project_ = std::move(project); }
    // The frame's pointer, handed over at step 1; read once at step 8.
    void SetPointer(const PointerState& state);

    void OnLayout() override;
    void OnSceneUnload() override;

    // Lays out every canvas now (step 8 does it every frame; tests call it directly).
    void Layout();
    // Routes one frame of the pointer against the last layout; true when a click handler ran.
    bool ProcessPointer(const PointerState& state);
    const UiDrawList& DrawList();

    // The topmost graphic that accepts hits at a screen point: last drawn first, inside every clip
    // rectangle above it, active and enabled now. Null when the point is over no interface.
    Graphic* HitTest(Vector2 screenPoint) const;
    bool IsPointerOverUI(Vector2 screenPoint) const { return HitTest(screenPoint) != nullptr; }

    UiNode NodeOf(const Transform& t) const { return engine::ui::NodeOf(t, Context()); }
    const std::vector<UiElement>& elements() const { return elements_; }
    const IconAtlas& icons() const { return icons_; }
    FontLibrary& fonts() { return *fonts_; }

private:
    LayoutContext Context() const { return {screenSize(), &project_}; }
    float DragThreshold() const;

    Engine& engine_;
    WorldToScreen project_;
    IconAtlas icons_;
    std::unique_ptr<FontLibrary> fonts_;
    std::vector<UiElement> elements_;
    UiDrawList drawList_;
    bool drawListStale_ = true;
    PointerState pointer_;
    PointerRouter router_;
};

}  // namespace engine::ui
