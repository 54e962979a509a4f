/*
 * Moves the content by a screen-space drag, limited separately on each enabled axis.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/core/register.h"

namespace engine::ui {

namespace {
float Limit(float d, float contentMin, float contentMax, float viewMin, float viewMax) {
    // Besides holding small content still, this keeps the clamp's lower bound below its upper one.
    if (contentMax - contentMin <= viewMax - viewMin) return 0.0f;
    // Content from 0 to 300 in a view from 0 to 100 may move by -200 to 0.
    return Clamp(d, viewMax - contentMax, viewMin - contentMin);
}
}  // namespace

void ScrollRect::Scroll(Vector2 screenDelta) {
    RectTransform* c = content.Get();
    auto* view = GetComponent<RectTransform>();
    if (!c || !view) return;
    UiRect v = view->ScreenRect(), r = c->ScreenRect();
    Vector2 d{horizontal ? Limit(screenDelta.x, r.min.x, r.max.x, v.min.x, v.max.x) : 0.0f,
              vertical ? Limit(screenDelta.y, r.min.y, r.max.y, v.min.y, v.max.y) : 0.0f};
    if (d.x != 0 || d.y != 0) c->SetScreenPosition(c->ScreenPosition() + d);
}

SG_TYPE(ScrollRect, Component) {
    SG_FIELD(content);
    SG_FIELD(horizontal);
    SG_FIELD(vertical);
}

}  // namespace engine::ui
