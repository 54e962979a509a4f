/*
 * Keeps a per-engine list of KeepClear components, which join it in OnEnable and leave it in
 * OnDisable, and turns the list into screen rectangles on request.
 */
#include "engine/ui/keep_clear.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/register.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine::ui {

SG_TYPE(KeepClear, Component) {}

namespace {
struct ActiveKeepClears {
    std::vector<Ref<KeepClear>> list;
};
std::vector<Ref<KeepClear>>& Active(Engine& engine) { return engine.Owned<ActiveKeepClears>().list; }
}  // namespace

void KeepClear::OnEnable() {
    Active(gameObject().engine()).push_back(this);
}

void KeepClear::OnDisable() {
    // Entries whose object is gone are swept out along with this one.
    std::erase_if(Active(gameObject().engine()), [this](const Ref<KeepClear>& r) { return r.Id() == Id() || !r; });
}

std::vector<UiRect> KeepClearRects(Engine& engine) {
    std::vector<UiRect> out;
    // An element without a RectTransform reserves nothing.
    for (const Ref<KeepClear>& ref : Active(engine))
        if (const KeepClear* k = ref.Get())
            if (const auto* rect = k->GetComponent<RectTransform>()) out.push_back(rect->ScreenRect());
    return out;
}

}  // namespace engine::ui
