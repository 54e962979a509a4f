#include "engine/ui/rect_transform.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/world_anchor.h"

#include <cstring>

namespace engine::ui {

Affine2 PivotPlacement(const Transform& t, Vector2 pivot, Vector2 size, Vector2 pivotInParent) {
    // Most elements are never turned: their rotation is worked out once, to the same bits.
    static const Quaternion kUnturned{1, 0, 0, 0};
    static const Affine2 kUnturnedRotation = Affine2::Rotate(EulerAngles(kUnturned).z);
    const Quaternion& q = t.localRotation();
    const bool unturned = std::memcmp(&q, &kUnturned, sizeof q) == 0;
    Affine2 m = Affine2::Translate(pivotInParent) *
                (unturned ? kUnturnedRotation : Affine2::Rotate(EulerAngles(q).z)) *
                Affine2::Scale({t.localScale().x, t.localScale().y}) * Affine2::Translate(-pivot * size);
    return m;
}

UiNode ChildNode(const UiNode& parent, const Transform& child, const RectTransform* rect) {
    if (!rect) return parent;
    Vector2 size = rect->SizeIn(parent.size);
    Vector2 pivotInParent = rect->AnchorReference(parent.size) + rect->anchoredPosition;
    return {parent.toScreen * PivotPlacement(child, rect->pivot, size, pivotInParent), size};
}

namespace {
UiNode Node(const Transform& t) {
    UiModule* m = Engine::Exists() ? Engine::Get().GetModule<UiModule>() : nullptr;
    return m ? m->NodeOf(t) : NodeOf(t, LayoutContext{});
}
}  // namespace

Vector2 RectTransform::ScreenPosition() const {
    UiNode n = Node(transform());
    return n.toScreen.Apply(pivot * n.size);
}

void RectTransform::SetScreenPosition(Vector2 screenPoint) {
    Transform* parent = transform().parent();
    if (!parent) return;
    // Widgets placed every frame (health bars) walk their parent chain once: the own node follows
    // from the parent's unless this object is itself a root or anchored to the world.
    UiNode above = Node(*parent);
    const GameObject& go = gameObject();
    UiNode own = go.GetComponent<Canvas>() || go.GetComponent<WorldAnchor>() ? Node(transform())
                                                                             : ChildNode(above, transform(), this);
    // The gap is a direction, so ApplyVector leaves the parent's translation out. Under a parent
    // drawn at 2 pixels per unit, a gap of 10 pixels adds 5 units.
    anchoredPosition += above.toScreen.Inverse().ApplyVector(screenPoint - own.toScreen.Apply(pivot * own.size));
}

UiRect RectTransform::ScreenRect() const { return Node(transform()).ScreenBounds(); }

Vector2 RectTransform::Size() const { return Node(transform()).size; }

SG_TYPE(RectTransform, Component) {
    SG_FIELD(anchorMin);
    SG_FIELD(anchorMax);
    SG_FIELD(pivot);
    SG_FIELD(sizeDelta);
    SG_FIELD(anchoredPosition);
}

}  // namespace engine::ui
