#pragma once
// A switch's two pictures: the "on" one shown while the switch holds, the "off" one otherwise.
#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace Vornel {

inline void ShowSwitch(const engine::Ref<engine::ui::Image>& on, const engine::Ref<engine::ui::Image>& off, bool value) {
    if (on) on->gameObject().SetActive(value);
    if (off) off->gameObject().SetActive(!value);
}

}  // namespace Vornel
