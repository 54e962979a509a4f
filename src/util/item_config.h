#pragma once
// A kind of item: a configuration asset whose name is its id.
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/icon_atlas.h"

#include <string>

namespace Vornel {

class ItemConfig final : public engine::Asset {
public:
    engine::ui::UiIcon icon = engine::ui::UiIcon::Gem;
    engine::Ref<engine::GameObject> prefab;
    bool hasMaxValue = false;
    float maxValue = 0;  // only with hasMaxValue

    engine::ui::UiIcon Icon() const { return icon; }
    engine::GameObject* Prefab() const { return prefab.Get(); }
    bool HasMaxValue() const { return hasMaxValue; }
    float MaxValue() const { return maxValue; }
    // The asset's file name without its folder: "ItemsDemo/stone" is "stone".
    std::string Id() const;
};

}  // namespace Vornel
