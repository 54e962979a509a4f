#pragma once
// A scroll view: dragging that starts on it (or on anything below it) moves `content` inside this
// element's rectangle, which is the viewport; put a RectMask on the same object to clip. Content
// larger than the viewport stays covering it; smaller content does not move. A drag cancels the
// press it started from, so a scrolled list never clicks the button under the finger.
#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class ScrollRect : public Component {
public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;

    // Moves the content by a pointer movement in screen pixels, within the limits above.
    void Scroll(Vector2 screenDelta);
};

}  // namespace engine::ui
