#pragma once
// The layout pass: every canvas in hierarchy order, every active element below it depth first,
// which is also the draw order. It places each element (anchors, pivot, scale, rotation, world
// anchors), runs layout groups, and records each graphic with its node and clip rectangle.
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_geometry.h"

#include <functional>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::ui {

class Canvas;

// The camera's projection: screen pixels (origin bottom-left) in x and y, depth in front of the
// camera in z (0 or less is behind it).
using WorldToScreen = std::function<Vector3(const Vector3& world)>;

struct LayoutContext {
    Vector2 screen{1080, 1920};
    const WorldToScreen* project = nullptr;  // may be null or empty
};

struct UiElement {
    Ref<Graphic> graphic;
    UiNode node;
    UiClip clip;
};

UiNode CanvasNode(const Canvas* canvas, Vector2 screen);
// The node of a child from its parent's node; false when a world anchor has it behind the camera.
bool ElementNode(const UiNode& parent, const Transform& child, const LayoutContext& ctx, UiNode& out);
// One element's node, computed down from its root canvas. An element under no canvas is placed as
// if its root were a canvas with the default scaler.
UiNode NodeOf(const Transform& t, const LayoutContext& ctx);
// Lays out every active canvas; `out` receives the graphics in draw order.
void LayOutCanvases(Engine& engine, const LayoutContext& ctx, std::vector<UiElement>& out);

}  // namespace engine::ui
