#include "engine/ui/pointer_router.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"

namespace engine::ui {

namespace {

// The nearest enabled component of type T at or above the hit graphic: where the event goes.
template <class T>
T* HandlerOf(Graphic* g) {
    if (!g) return nullptr;
    for (Transform* t = &g->transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<T>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

}  // namespace

void PointerRouter::Reset() {
    if (Button* b = button_.Get()) b->SetPressed(false);
    down_ = dragging_ = false;
    button_ = nullptr;
    scroll_ = nullptr;
}

bool PointerRouter::Process(const PointerState& s, const HitTest& hit, float dragThreshold) {
    bool clicked = false;
    // Released and pressed again within one frame: the old press ends first.
    bool releaseFirst = s.pressed && s.released && s.held;
    if (releaseFirst && down_) clicked |= Release(s.position, hit);
    if (s.pressed) Press(s.position, hit);
    if (down_) Move(s.position, hit, dragThreshold);
    if (s.released && !releaseFirst && down_) clicked |= Release(s.position, hit);
    return clicked;
}

void PointerRouter::Press(Vector2 at, const HitTest& hit) {
    Reset();
    down_ = true;
    pressAt_ = last_ = at;
    Graphic* g = hit(at);
    Button* b = HandlerOf<Button>(g);
    if (b && b->IsInteractable()) {
        button_ = b;
        b->SetPressed(true);
    }
    scroll_ = HandlerOf<ScrollRect>(g);
}

void PointerRouter::Move(Vector2 at, const HitTest& hit, float dragThreshold) {
    if (!dragging_ && scroll_ && Distance(at, pressAt_) > dragThreshold) {
        dragging_ = true;
        if (Button* b = button_.Get()) b->SetPressed(false);
        button_ = nullptr;
    }
    if (ScrollRect* sr = scroll_.Get(); dragging_ && sr) sr->Scroll(at - last_);
    last_ = at;
    // The pressed look follows the finger on and off the button.
    if (Button* b = button_.Get()) b->SetPressed(HandlerOf<Button>(hit(at)) == b);
}

bool PointerRouter::Release(Vector2 at, const HitTest& hit) {
    Button* b = button_.Get();
    bool click = b && HandlerOf<Button>(hit(at)) == b && b->IsInteractable();
    Reset();
    if (click) b->Click();
    return click;
}

}  // namespace engine::ui
