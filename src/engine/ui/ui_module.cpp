/*
 * Ties layout, pointer routing and draw list building together around one list of laid-out
 * graphics. Layout refills that list and marks the draw list stale; hit tests and DrawList read
 * it, so both work from the last layout.
 */
#include "engine/ui/ui_module.h"

#include "engine/ui/draw_list_builder.h"

#include <algorithm>

namespace engine::ui {

UiModule::UiModule(Engine& engine, std::optional<Vector2> screenSize)
    : UiModule(engine, screenSize, std::make_unique<FontLibrary>(kFontTexture)) {}

UiModule::UiModule(Engine& engine, std::optional<Vector2> screenSize, std::unique_ptr<FontLibrary> fonts)
    : engine_(engine), icons_(kIconTexture), fonts_(std::move(fonts)) {
    if (screenSize) SetScreenSize(*screenSize);
}

UiModule::~UiModule() = default;

void UiModule::SetScreenSize(Vector2 size) {
    engine_.SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
    drawListStale_ = true;
}

Vector2 UiModule::screenSize() const {
    return {static_cast<float>(engine_.screenWidth()), static_cast<float>(engine_.screenHeight())};
}

void UiModule::SetPointer(const PointerState& state) { pointer_ = state; }

void UiModule::OnLayout() {
    Layout();
    // The second pass brings changes made by click handlers into this frame's draw list.
    if (ProcessPointer(pointer_)) Layout();
    // Edges are consumed; a pointer still held stays held until told otherwise.
    pointer_.pressed = pointer_.released = false;
}

void UiModule::OnSceneUnload() {
    router_.Reset();
    elements_.clear();
    drawList_.Clear();
    drawListStale_ = true;
}

void UiModule::Layout() {
    LayOutCanvases(engine_, Context(), elements_);
    drawListStale_ = true;
}

bool UiModule::ProcessPointer(const PointerState& state) {
    return router_.Process(state, [this](Vector2 p) { return HitTest(p); }, DragThreshold());
}

float UiModule::DragThreshold() const {
    const Vector2 screen = screenSize();
    // One percent of the shorter side, but at least 4 pixels: 10.8 on a 1080x1920 screen, 4 on a
    // 300x600 one.
    return std::max(4.0f, 0.01f * std::min(screen.x, screen.y));
}

const UiDrawList& UiModule::DrawList() {
    if (drawListStale_) {
        BuildDrawList(elements_, icons_, *fonts_, screenSize(), drawList_);
        drawListStale_ = false;
    }
    return drawList_;
}

Graphic* UiModule::HitTest(Vector2 p) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        Graphic* g = it->graphic.Get();
        // The list dates from the last layout, so a graphic may have gone or been switched off
        // since.
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled() || !it->clip.Allows(p)) continue;
        // Testing in local space respects rotation; the screen bounds of a turned element would
        // also accept points beside it.
        if (it->node.LocalRect().Contains(it->node.toScreen.Inverse().Apply(p))) return g;
    }
    return nullptr;
}

}  // namespace engine::ui
