#pragma once
// The rectangle of an interface element, beside its Transform. Anchors are fractions of the parent's
// rectangle ((0, 0) bottom-left, (1, 1) top-right); the pivot is a fraction of the element's own
// rectangle; anchoredPosition places the pivot relative to the anchors' reference point; sizeDelta is
// the size beyond the anchors' span. The Transform contributes its scale (x, y) and its rotation about
// z, both about the pivot; its position is not used for interface elements.
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/ui_geometry.h"

namespace engine::ui {

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition{0, 0};

    // Size in canvas units inside a parent of the given size.
    Vector2 SizeIn(Vector2 parentSize) const { return (anchorMax - anchorMin) * parentSize + sizeDelta; }
    // Where the anchors put the pivot before anchoredPosition, in the parent's local space.
    Vector2 AnchorReference(Vector2 parentSize) const {
        return parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
    }
    void SetSizeWithCurrentAnchors(Vector2 size, Vector2 parentSize) { sizeDelta = size - (anchorMax - anchorMin) * parentSize; }

    // Screen-space helpers for game code; they lay out the parent chain on demand with the running
    // interface module's screen (the reference resolution when there is none).
    Vector2 ScreenPosition() const;              // the pivot, in screen pixels
    void SetScreenPosition(Vector2 screenPoint);  // moves anchoredPosition so the pivot lands there
    UiRect ScreenRect() const;                    // axis-aligned bounds in screen pixels
    Vector2 Size() const;                         // current size in canvas units
};

// The node of a child element from its parent's node. A child without a RectTransform fills its
// parent, so plain grouping objects need no rectangle of their own.
UiNode ChildNode(const UiNode& parent, const Transform& child, const RectTransform* rect);
// The map that puts the pivot of an element of `size` at `pivotInParent`, with the Transform's
// scale and z rotation.
Affine2 PivotPlacement(const Transform& t, Vector2 pivot, Vector2 size, Vector2 pivotInParent);

}  // namespace engine::ui
