#pragma once
// A demonstration of the inventory: gather stone and wood, craft a pickaxe when there is enough.
// The inventory is loaded at start, its kinds are every ItemConfig of the "ItemsDemo" folder, and
// it is saved when the demo goes away.
#include "engine/ui/button.h"
#include "util/items_inventory.h"

#include <memory>
#include <vector>

namespace Vornel {

// An authored amount of one kind, as scene files write it.
struct ItemAmount {
    using AuthoredStruct = void;
    engine::Ref<ItemConfig> config;
    float count = 0;
};

class ItemsDemo final : public engine::Component {
public:
    static constexpr const char* saveKey = "items.demo";
    static constexpr const char* resourcesPath = "ItemsDemo";

    std::unique_ptr<ItemsInventory> inventory;
    engine::Ref<engine::ui::Button> getStoneButton, getWoodButton, craftPickaxeButton;
    ItemAmount stoneAmount, woodAmount, pickAmount;
    std::vector<ItemAmount> requiredToGetPickAmounts;
    Item stone, wood, pick;
    std::vector<Item> requiredToGetPick;
    bool isInited = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Craft();
};

}  // namespace Vornel
