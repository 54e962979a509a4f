/*
 * Measures and places children along one axis, chosen by the subclass through Vertical(). Both
 * passes walk the same filtered children and read sizeDelta as the length, so the fitted length
 * matches the arrangement.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/game_object.h"
#include "engine/core/register.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {
// Inactive children and those without a RectTransform take no space.
template <class Fn>
void ForEachChildRect(const Transform& t, Fn&& fn) {
    for (Transform* c : t.children()) {
        if (!c->gameObject().activeSelf()) continue;
        if (auto* r = c->gameObject().GetComponent<RectTransform>()) fn(*r);
    }
}
}  // namespace

float LayoutGroup::ContentLength() const {
    const int axis = Vertical() ? 1 : 0;
    float total = Vertical() ? paddingTop + paddingBottom : paddingLeft + paddingRight;
    int count = 0;
    ForEachChildRect(transform(), [&](RectTransform& r) {
        total += r.sizeDelta[axis];
        ++count;
    });
    // Spacing goes between children only: three of length 40 with spacing 10 and padding 5 at both
    // ends need 120 + 20 + 10 = 150.
    if (count > 1) total += spacing * static_cast<float>(count - 1);
    return total;
}

void LayoutGroup::FitSelf(Vector2 parentSize) {
    auto* self = GetComponent<RectTransform>();
    if (!fitContent || !self) return;
    const int axis = Vertical() ? 1 : 0;
    // Starts from the current size so that the length across the axis is kept.
    Vector2 size = self->SizeIn(parentSize);
    size[axis] = ContentLength();
    self->SetSizeWithCurrentAnchors(size, parentSize);
}

void LayoutGroup::Arrange() const {
    const bool vertical = Vertical();
    float cursor = vertical ? paddingTop : paddingLeft;
    ForEachChildRect(transform(), [&](RectTransform& r) {
        if (vertical) {
            // Along the axis the child's length is its sizeDelta, measured down from the top edge.
            r.anchorMin.y = r.anchorMax.y = 1;
            float h = r.sizeDelta.y;
            // The position is that of the pivot, and y points up: cursor 10, height 40 and pivot
            // 0.5 give -30.
            r.anchoredPosition.y = -(cursor + (1 - r.pivot.y) * h);
            cursor += h + spacing;
        } else {
            r.anchorMin.x = r.anchorMax.x = 0;
            float w = r.sizeDelta.x;
            // The pivot lies this far right of the child's left edge.
            r.anchoredPosition.x = cursor + r.pivot.x * w;
            cursor += w + spacing;
        }
    });
}

SG_TYPE(LayoutGroup, Component) {
    SG_FIELD(spacing);
    SG_FIELD(paddingLeft);
    SG_FIELD(paddingRight);
    SG_FIELD(paddingTop);
    SG_FIELD(paddingBottom);
    SG_FIELD(fitContent);
}
SG_TYPE(VerticalLayoutGroup, LayoutGroup) {}
SG_TYPE(HorizontalLayoutGroup, LayoutGroup) {}

}  // namespace engine::ui
