#pragma once
// Shows how many of one kind the inventory demo holds, as a plain number.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Text;
}

namespace Vornel {

class ItemConfig;
class ItemsDemo;

class ItemCountText final : public engine::Component {
public:
    engine::Ref<ItemsDemo> demo;
    engine::Ref<ItemConfig> kind;
    engine::Ref<engine::ui::Text> text;

    void Update() override;
};

}  // namespace Vornel
