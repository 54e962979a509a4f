#pragma once
// Stacks the active children of an element along one axis, top to bottom or left to right, with
// padding and spacing. Children keep their own size and their anchoring across the axis; along
// the axis they are anchored to the start edge. With fitContent the element's own length along the
// axis becomes what its children need (a scroll view's content).
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine::ui {

class LayoutGroup : public Component {
public:
    float spacing = 0;
    float paddingLeft = 0;
    float paddingRight = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    bool fitContent = false;

    virtual bool Vertical() const = 0;
    // The length the children need along the axis, padding included.
    float ContentLength() const;
    // Sets this element's length from ContentLength (only with fitContent) inside a parent of the given size.
    void FitSelf(Vector2 parentSize);
    // Positions the children along the axis from the start edge.
    void Arrange() const;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    bool Vertical() const override { return true; }
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    bool Vertical() const override { return false; }
};

}  // namespace engine::ui
