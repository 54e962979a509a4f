#pragma once
// What the layout tests share: the two phones they lay the game out on, rectangles in messages,
// and the components of a kind under an object as it is shown.
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_geometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace layout_testing {

struct Phone {
    const char* name;
    int width, height;
    friend void PrintTo(const Phone& p, std::ostream* os) { *os << p.width << "x" << p.height; }
};
inline constexpr Phone kPhones[] = {{"Small", 540, 960}, {"Large", 1080, 1920}};

inline std::string Show(const engine::ui::UiRect& r) {
    std::ostringstream s;
    s << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ")";
    return s.str();
}

// Every active T under `t`, `t` included, in hierarchy order.
template <class T>
void Collect(engine::Transform& t, std::vector<T*>& out) {
    if (!t.gameObject().activeInHierarchy()) return;
    if (T* c = t.gameObject().GetComponent<T>()) out.push_back(c);
    for (engine::Transform* child : t.children()) Collect(*child, out);
}

// The text's lines fit its box, at the size it may shrink to.
inline void ExpectFits(engine::ui::Text& text, const std::string& where) {
    const engine::Vector2 need = text.PreferredSize();
    const engine::Vector2 room = text.GetComponent<engine::ui::RectTransform>()->Size();
    EXPECT_TRUE(need.x <= room.x + 0.5f && need.y <= room.y + 0.5f)
        << "\"" << text.text << "\" in " << where << " needs " << need.x << " x " << need.y << ", has " << room.x
        << " x " << room.y;
}

}  // namespace layout_testing
