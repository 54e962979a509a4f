#pragma once
// What the layout tests share: the two phones they lay the game out on, rectangles in messages,
// and the components of a kind under an object as it is shown.
#include "engine/core/game_object.h"
#include "engine/ui/ui_geometry.h"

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

}  // namespace layout_testing
